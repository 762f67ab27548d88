// The design of the job report: an A4 portrait page in thousandths of an inch. Number 0 stands
// for the report itself, whose position and size are those of its detail area; the bands and
// the form are placed on the page, the texts in the bands relative to their band.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

enum ReportControl : int {
  kReportItself = 0,
  kHeaderBand = 1,       // ?RPTHEADER
  kHeaderText = 2,       // ?STRING2
  kDetailBand = 3,       // ?RPTDETAIL
  kFooterBand = 4,       // ?RPTFOOTER
  kFooterText = 5,       // ?STRING4
  kPageForm = 6,         // ?RPTFORM
  kHeaderImage = 7,      // ?IMGHEADER
  kBodyImage = 8,        // ?IMGBODY
  kFooterImage = 9,      // ?IMGFOOTER
  kLastFooterImage = 10  // ?IMGLASTFOOTER, always hidden
};

struct DesignRect {
  int control;
  std::string_view useName;
  std::int32_t x, y, width, height;
};

// The detail band has no design position of its own (the report places it); its x and y below
// are not used.
inline constexpr std::array<DesignRect, 11> kReportDesign{{
    {kReportItself, "", 0, 167, 8250, 11208},
    {kHeaderBand, "?RPTHEADER", 0, 0, 8250, 52},
    {kHeaderText, "?STRING2", 0, -5, 1000, 166},
    {kDetailBand, "?RPTDETAIL", 0, 0, 8250, 167},
    {kFooterBand, "?RPTFOOTER", 0, 11208, 8250, 52},
    {kFooterText, "?STRING4", 0, -5, 1000, 166},
    {kPageForm, "?RPTFORM", 0, 0, 8250, 11688},
    {kHeaderImage, "?IMGHEADER", 167, 115, 7900, 2948},
    {kBodyImage, "?IMGBODY", 167, 3146, 7900, 6500},
    {kFooterImage, "?IMGFOOTER", 167, 9750, 7900, 1604},
    {kLastFooterImage, "?IMGLASTFOOTER", 167, 7865, 7900, 3500},
}};

// The design rectangle of control `number` (0 to 10).
constexpr const DesignRect& Design(int number) { return kReportDesign[static_cast<std::size_t>(number)]; }

}  // namespace engine
