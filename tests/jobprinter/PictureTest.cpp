// The definition's pictures on the job's pages: each drawn into its image's rectangle, the
// last-page footer picture never, and a damaged picture leaves its place empty while the job
// ends normally. The pages are rendered back with pdftoppm and their pixels read.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "jobprinter/JobPrinterFixture.h"

namespace jobprinter_test {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A width x height JPEG of one colour, from libjpeg's compressor.
std::string MakeJpeg(int width, int height, Rgb colour) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row;
  for (int x = 0; x < width; ++x) {
    row.push_back(static_cast<unsigned char>(colour.r));
    row.push_back(static_cast<unsigned char>(colour.g));
    row.push_back(static_cast<unsigned char>(colour.b));
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 24-bit Windows bitmap of one colour, written field by field.
std::string MakeBmp(int width, int height, Rgb colour) {
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const auto pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
  std::string bmp = "BM";
  Put(bmp, 54 + pixelBytes, 4);
  Put(bmp, 0, 4);
  Put(bmp, 54, 4);
  Put(bmp, 40, 4);
  Put(bmp, static_cast<std::uint32_t>(width), 4);
  Put(bmp, static_cast<std::uint32_t>(height), 4);
  Put(bmp, 1, 2);
  Put(bmp, 24, 2);
  Put(bmp, 0, 4);
  Put(bmp, pixelBytes, 4);
  Put(bmp, 2835, 4);
  Put(bmp, 2835, 4);
  Put(bmp, 0, 4);
  Put(bmp, 0, 4);
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      row += static_cast<char>(colour.b);
      row += static_cast<char>(colour.g);
      row += static_cast<char>(colour.r);
    }
    row.resize(static_cast<std::size_t>(rowBytes), '\0');
    bmp += row;
  }
  return bmp;
}

constexpr int kDpi = 50;

// Page 1 of a PDF rendered at kDpi, as RGB pixels.
class RenderedPage {
 public:
  RenderedPage(const std::string& pdf, const std::string& folder) {
    const std::string stem = folder + "/page";
    report_tests::Run("pdftoppm -r " + std::to_string(kDpi) + " -f 1 -l 1 -singlefile '" + pdf +
                      "' '" + stem + "'");
    std::ifstream in(stem + ".ppm", std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> width_ >> height_ >> maximum;
    in.get();
    pixels_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(pixels_.size(), static_cast<std::size_t>(width_) * height_ * 3) << "a short PPM";
  }

  // The pixel at (x, y) thousandths of an inch from the page's top left corner.
  Rgb At(int x, int y) const {
    const std::size_t px = static_cast<std::size_t>(x * kDpi / 1000);
    const std::size_t py = static_cast<std::size_t>(y * kDpi / 1000);
    const std::size_t at = (py * static_cast<std::size_t>(width_) + px) * 3;
    if (at + 2 >= pixels_.size()) return {-1, -1, -1};
    auto channel = [&](std::size_t i) { return static_cast<unsigned char>(pixels_[at + i]); };
    return {channel(0), channel(1), channel(2)};
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::string pixels_;
};

bool Near(Rgb got, Rgb expected) {
  return std::abs(got.r - expected.r) < 40 && std::abs(got.g - expected.g) < 40 &&
         std::abs(got.b - expected.b) < 40;
}

std::string Describe(Rgb colour) {
  return "rgb(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
         std::to_string(colour.b) + ")";
}

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 160, 0}, kYellow{255, 255, 0},
    kWhite{255, 255, 255};

// Centres of the images on an A4 page without margins (x 167, 7900 wide before the job sizes
// them: 8267 wide after).
constexpr int kImageCentreX = 167 + 8267 / 2;
constexpr int kHeaderCentreY = 115 + 2948 / 2;
constexpr int kBodyCentreY = 3146 + 6500 / 2;
constexpr int kFooterCentreY = 9750 + 1604 / 2;
// Between the body picture's bottom (9646) and the footer picture's top (9750), inside the
// hidden last-page footer image (7865 to 11365).
constexpr int kGapY = 9698;

class PictureTest : public JobPrinterTest {
 protected:
  void PrintWithPictures(const std::string& header, const std::string& body,
                         const std::string& footer, const std::string& lastFooter) {
    engine::DefRecord definition = Definition();
    definition.DOCUMENTHEADERIMAGE = header;
    definition.DOCUMENTBODYIMAGE = body;
    definition.DOCUMENTFOOTERIMAGE = footer;
    definition.DOCUMENTLASTFOOTERIMAGE = lastFooter;
    ASSERT_NO_FATAL_FAILURE(Save(definition));
    ASSERT_NO_FATAL_FAILURE(Save(PlainSettings()));
    jobPath = WriteJob("PICTURES.TXT", JobLines({"over the pictures"}));
    ASSERT_NO_FATAL_FAILURE(RunJob(jobPath));
  }

  void ExpectPixel(const RenderedPage& page, int x, int y, Rgb expected, const char* where) {
    const Rgb got = page.At(x, y);
    EXPECT_TRUE(Near(got, expected)) << where << ": got " << Describe(got) << ", expected "
                                     << Describe(expected);
  }

  testing_support::TempFolder pictures;
  std::string jobPath;
};

TEST_F(PictureTest, EachPictureFillsItsImageAndTheLastPageFooterIsNeverPrinted) {
  pictures.Write("header.jpg", MakeJpeg(120, 45, kRed));
  pictures.Write("body.jpg", MakeJpeg(80, 64, kBlue));
  pictures.Write("footer.bmp", MakeBmp(100, 20, kGreen));
  pictures.Write("last.jpg", MakeJpeg(40, 20, kYellow));
  ASSERT_NO_FATAL_FAILURE(PrintWithPictures(pictures / "header.jpg", pictures / "body.jpg", pictures / "footer.bmp",
                    pictures / "last.jpg"));

  const RenderedPage page(OnlyDocument().path, pictures.Path().string());
  ExpectPixel(page, kImageCentreX, kHeaderCentreY, kRed, "header image");
  ExpectPixel(page, kImageCentreX, kBodyCentreY, kBlue, "body image");
  ExpectPixel(page, kImageCentreX, kFooterCentreY, kGreen, "footer image");
  ExpectPixel(page, kImageCentreX, kGapY, kWhite, "between body and footer (hidden last footer)");
  ExpectPixel(page, 60, kBodyCentreY, kWhite, "left of the images");
  // Near the corners of the header picture: it is drawn into its whole rectangle.
  ExpectPixel(page, 167 + 100, 115 + 400, kRed, "header image, top left");
  // The images keep x 167 and take the page's width, so they run past its right edge.
  ExpectPixel(page, 8267 - 100, 115 + 2948 - 100, kRed, "header image, bottom right");
  ExpectPixel(page, kImageCentreX, 115 + 2948 + 40, kWhite, "just below the header image");
}

TEST_F(PictureTest, DamagedPicturesLeaveTheirPlaceEmptyAndTheJobEndsNormally) {
  const std::string jpeg = MakeJpeg(120, 45, kRed);
  const std::string bmp = MakeBmp(100, 20, kGreen);
  pictures.Write("damaged.jpg", jpeg.substr(0, jpeg.size() / 2));
  pictures.Write("truncated.bmp", bmp.substr(0, bmp.size() - 1000));
  ASSERT_NO_FATAL_FAILURE(PrintWithPictures(pictures / "damaged.jpg", "", pictures / "truncated.bmp", ""));

  const DeliveredJob job = OnlyDocument();
  EXPECT_NE(report_tests::PdfText(job.path).find("over the pictures"), std::string::npos);
  const RenderedPage page(job.path, pictures.Path().string());
  ExpectPixel(page, kImageCentreX, kHeaderCentreY, kWhite, "damaged header picture");
  ExpectPixel(page, kImageCentreX, kFooterCentreY, kWhite, "truncated footer picture");
  EXPECT_TRUE(dialogs->Messages().empty());
  EXPECT_FALSE(Exists(jobPath)) << "the job file was not deleted";
  EXPECT_EQ(engine::Shared().PrintingJob, 0);
}

}  // namespace
}  // namespace jobprinter_test
