// Job printing speed and memory, side by side with the tools a user would print the same text
// with: the job printer (to a folder printing system, no preview) against a bare QPdfWriter
// drawing each line once, enscript and a2ps with ps2pdf, paps with ps2pdf, and cups-filters'
// texttopdf, on invoice jobs of 10,000 and 100,000 lines (the others get the text without its
// escape codes); a preview run, ready time against print time; and the latency from a job file
// dropped into a spooler window's folder to its document accepted by the printing system.
//
//   bench_job_printing [--lines 10000,100000] [--runs 5,3] [--drops 8] [--no-peers]
//                      [--paps-everywhere]
//
// The bare QPdfWriter draws with Qt's default font settings ("raw QPdfWriter", the baseline the
// target names) and once more with its font made as the report engine makes it, without text
// shaping ("raw, unshaped"), to show how much of the difference that choice is.
//
// Every run is a process of its own; its peak memory is its ru_maxrss (wait4). Times are
// medians: of the job itself for the program's runs (after the process has started), of the
// whole command for the other tools. bench/run.sh builds, installs the other tools and runs it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "jobprinting/ChildRun.h"
#include "jobprinting/JobText.h"
#include "jobprinting/ProgramRuns.h"

namespace {

namespace fs = std::filesystem;
using jobbench::ChildResult;
using jobbench::Median;
using jobbench::RunChild;

const char kTextToPdf[] = "/usr/lib/cups/filter/texttopdf";
const char kGenericPpd[] = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

std::string FlagText(int argc, char** argv, const char* name, const char* fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
  return fallback;
}

bool HasFlag(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return true;
  return false;
}

std::vector<int> Numbers(const std::string& text) {
  std::vector<int> numbers;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) numbers.push_back(std::atoi(item.c_str()));
  return numbers;
}

std::string SelfPath() { return fs::read_symlink("/proc/self/exe").string(); }

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The page count of a PDF, by pdfinfo; 0 when unknown.
int PdfPages(const std::string& path) {
  FILE* out = ::popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r");
  if (out == nullptr) return 0;
  char line[512];
  int pages = 0;
  while (std::fgets(line, sizeof line, out) != nullptr)
    if (std::strncmp(line, "Pages:", 6) == 0) pages = std::atoi(line + 6);
  ::pclose(out);
  return pages;
}

// One tool as the table shows it.
struct Row {
  std::string tool;
  int lines = 0;
  int runs = 0;
  double seconds = 0;  // median
  double peakMb = 0;   // median of the runs' peaks
  int pages = 0;
  std::string failure;
};

// A way to print the text file of a size into a PDF.
struct Tool {
  std::string name;
  bool available = true;
  bool reportsSeconds = false;  // the child times the job itself
  // The child's command for one job file, its plain text and the PDF to write; the environment
  // the child gets in addition.
  std::vector<std::string> (*command)(const std::string& job, const std::string& text, const std::string& pdf);
  std::vector<std::string> environment;
  bool keepsPdfThroughEnvironment = false;
  // A tool too slow for every size and run: at most these runs, on no more lines than these.
  int mostRuns = 0;     // 0: no limit
  int mostLines = 0;    // 0: no limit
};

std::vector<std::string> Shell(const std::string& pipeline) {
  return {"bash", "-c", "set -o pipefail; " + pipeline};
}

// Peers: 12-point monospaced text on A4, no headers, 60 lines to a page at their form feeds;
// lines too wide for the page are cut where the tool can cut them (enscript, a2ps, texttopdf)
// and wrapped by paps.
std::vector<Tool> Tools(bool withPeers, bool papsEverywhere) {
  std::vector<Tool> tools;
  Tool job;
  job.name = "job printer";
  job.reportsSeconds = true;
  job.keepsPdfThroughEnvironment = true;
  job.command = [](const std::string& jobFile, const std::string&, const std::string&) {
    return std::vector<std::string>{SelfPath(), "--child", "job", jobFile};
  };
  tools.push_back(job);

  Tool raw;
  raw.name = "raw QPdfWriter";
  raw.reportsSeconds = true;
  raw.command = [](const std::string&, const std::string& text, const std::string& pdf) {
    return std::vector<std::string>{SelfPath(), "--child", "raw", text, pdf};
  };
  tools.push_back(raw);

  Tool unshaped;
  unshaped.name = "raw, unshaped";
  unshaped.reportsSeconds = true;
  unshaped.command = [](const std::string&, const std::string& text, const std::string& pdf) {
    return std::vector<std::string>{SelfPath(), "--child", "raw-unshaped", text, pdf};
  };
  tools.push_back(unshaped);
  if (!withPeers) return tools;

  const bool ps2pdf = OnPath("ps2pdf");
  Tool enscript;
  enscript.name = "enscript + ps2pdf";
  enscript.available = ps2pdf && OnPath("enscript");
  enscript.command = [](const std::string&, const std::string& text, const std::string& pdf) {
    return Shell("enscript -q -B -c -M A4 -f Courier12 --margins=36:36:18:18 -p - '" + text +
                 "' | ps2pdf - '" + pdf + "'");
  };
  tools.push_back(enscript);

  Tool a2ps;
  a2ps.name = "a2ps + ps2pdf";
  a2ps.available = ps2pdf && OnPath("a2ps");
  a2ps.command = [](const std::string&, const std::string& text, const std::string& pdf) {
    return Shell("a2ps -q -1 -B --borders=no -M A4 -f 12 --truncate-lines=yes -o - '" + text +
                 "' 2>/dev/null | ps2pdf - '" + pdf + "'");
  };
  tools.push_back(a2ps);

  // Debian's paps 0.6 writes PostScript, every glyph a curve; ps2pdf takes minutes over it, so
  // it runs once and on the smaller job only unless --paps-everywhere.
  Tool paps;
  paps.name = "paps + ps2pdf";
  paps.available = ps2pdf && OnPath("paps");
  paps.command = [](const std::string&, const std::string& text, const std::string& pdf) {
    return Shell("paps --font='Liberation Mono 12' --paper=a4 --top-margin=18 --bottom-margin=18 "
                 "--lpi=6 '" + text + "' | ps2pdf - '" + pdf + "'");
  };
  if (!papsEverywhere) {
    paps.mostRuns = 1;
    paps.mostLines = 10000;
  }
  tools.push_back(paps);

  // Without a PPD texttopdf knows US Letter only; the generic PDF printer's PPD gives it A4.
  Tool texttopdf;
  texttopdf.name = "cups texttopdf";
  texttopdf.available = fs::exists(kTextToPdf) && fs::exists(kGenericPpd);
  texttopdf.environment = {"CONTENT_TYPE=text/plain", std::string("PPD=") + kGenericPpd};
  texttopdf.command = [](const std::string&, const std::string& text, const std::string& pdf) {
    return Shell(std::string(kTextToPdf) +
                 " 1 bench bench 1 'PageSize=A4 page-top=18 page-bottom=18 wrap=false' '" + text +
                 "' > '" + pdf + "' 2>/dev/null");
  };
  tools.push_back(texttopdf);
  return tools;
}

Row Measure(const Tool& tool, int lines, int runs, const fs::path& work) {
  if (tool.mostRuns > 0) runs = std::min(runs, tool.mostRuns);
  Row row;
  row.tool = tool.name;
  row.lines = lines;
  row.runs = runs;
  if (!tool.available) {
    row.failure = "not installed (bench/setup-peers.sh)";
    return row;
  }
  if (tool.mostLines > 0 && lines > tool.mostLines) {
    row.failure = "skipped (slow: --paps-everywhere runs it)";
    return row;
  }
  const std::string suffix = "-" + std::to_string(lines);
  const std::string job = (work / ("job" + suffix + ".txt")).string();
  const std::string text = (work / ("text" + suffix + ".txt")).string();
  std::string slug = tool.name;
  for (char& c : slug)
    if (c == ' ' || c == ',' || c == '+') c = '_';
  const std::string pdf = (work / (slug + suffix + ".pdf")).string();
  std::vector<double> seconds, peaks;
  for (int run = 0; run < runs; ++run) {
    std::vector<std::string> environment = tool.environment;
    if (tool.keepsPdfThroughEnvironment) environment.push_back("Q4BENCH_KEEP_PDF=" + pdf);
    const ChildResult result = RunChild(tool.command(job, text, pdf), environment);
    if (!result.ok) {
      row.failure = "failed: " + result.failure;
      return row;
    }
    seconds.push_back(tool.reportsSeconds ? result.figures.at("seconds") : result.wallSeconds);
    peaks.push_back(result.peakMb);
  }
  row.seconds = Median(seconds);
  row.peakMb = Median(peaks);
  row.pages = PdfPages(pdf);
  return row;
}

const Row* Find(const std::vector<Row>& rows, const std::string& tool, int lines) {
  for (const Row& row : rows)
    if (row.tool == tool && row.lines == lines && row.failure.empty()) return &row;
  return nullptr;
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

int Child(int argc, char** argv) {
  const std::string kind = argv[2];
  if (kind == "job" && argc >= 4) return jobbench::ChildJob(argv[3]);
  if (kind == "raw" && argc >= 5) return jobbench::ChildRaw(argv[3], argv[4], false);
  if (kind == "raw-unshaped" && argc >= 5) return jobbench::ChildRaw(argv[3], argv[4], true);
  if (kind == "preview" && argc >= 4) return jobbench::ChildPreview(argv[3]);
  if (kind == "latency" && argc >= 5) return jobbench::ChildLatency(std::atoi(argv[3]), std::atoi(argv[4]));
  std::fprintf(stderr, "unknown child run %s\n", kind.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) return Child(argc, argv);

  const std::vector<int> sizes = Numbers(FlagText(argc, argv, "--lines", "10000,100000"));
  const std::vector<int> runCounts = Numbers(FlagText(argc, argv, "--runs", "5,3"));
  const int drops = std::atoi(FlagText(argc, argv, "--drops", "8").c_str());
  const bool withPeers = !HasFlag(argc, argv, "--no-peers");
  constexpr int kInterval = 100;

  std::string pattern = (fs::temp_directory_path() / "q4jobbench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path work = pattern;
  for (int lines : sizes) {
    const std::string suffix = "-" + std::to_string(lines) + ".txt";
    if (!jobbench::WriteJobText(lines, (work / ("job" + suffix)).string(), (work / ("text" + suffix)).string())) {
      std::fprintf(stderr, "cannot write the job texts under %s\n", work.c_str());
      return 1;
    }
  }

  std::vector<Row> rows;
  const std::vector<Tool> tools = Tools(withPeers, HasFlag(argc, argv, "--paps-everywhere"));
  for (std::size_t s = 0; s < sizes.size(); ++s) {
    const int runs = runCounts.empty() ? 3 : runCounts[std::min(s, runCounts.size() - 1)];
    for (const Tool& tool : tools) {
      std::fprintf(stderr, "%-18s %7d lines, %d runs ...\n", tool.name.c_str(), sizes[s],
                   tool.mostRuns > 0 ? std::min(runs, tool.mostRuns) : runs);
      rows.push_back(Measure(tool, sizes[s], runs, work));
    }
  }

  // The preview run, on the first size.
  std::optional<double> ready, previewTotal;
  int previewPages = 0;
  std::string previewFailure;
  {
    const std::string job = (work / ("job-" + std::to_string(sizes.front()) + ".txt")).string();
    const std::string previewPdf = (work / "preview.pdf").string();
    std::vector<double> readies, totals;
    const int runs = runCounts.empty() ? 3 : runCounts.front();
    std::fprintf(stderr, "preview            %7d lines, %d runs ...\n", sizes.front(), runs);
    for (int run = 0; run < runs; ++run) {
      const ChildResult result =
          RunChild({SelfPath(), "--child", "preview", job}, {"Q4BENCH_KEEP_PDF=" + previewPdf});
      if (!result.ok) {
        previewFailure = result.failure;
        break;
      }
      readies.push_back(result.figures.at("ready"));
      totals.push_back(result.figures.at("seconds"));
    }
    if (previewFailure.empty()) {
      ready = Median(readies);
      previewTotal = Median(totals);
      previewPages = PdfPages(previewPdf);
    }
  }

  // Drop-to-accepted latency through a real spooler window.
  std::vector<double> latencies, toStarts, jobs;
  double interval = kInterval / 100.0;
  std::string latencyFailure;
  if (drops > 0) {
    std::fprintf(stderr, "spooler latency    %d drops ...\n", drops);
    const ChildResult result =
        RunChild({SelfPath(), "--child", "latency", std::to_string(drops), std::to_string(kInterval)});
    if (!result.ok) latencyFailure = result.failure;
    for (int i = 0; i < drops; ++i) {
      const std::string n = std::to_string(i);
      if (!result.figures.count("latency." + n)) break;
      latencies.push_back(result.figures.at("latency." + n));
      toStarts.push_back(result.figures.at("to_start." + n));
      jobs.push_back(result.figures.at("job." + n));
    }
    if (result.figures.count("interval")) interval = result.figures.at("interval");
  }

  std::printf("\n%-18s %8s %5s %10s %10s %8s %6s\n", "tool", "lines", "runs", "median s", "lines/s",
              "peak MB", "pages");
  for (const Row& row : rows) {
    if (!row.failure.empty()) {
      std::printf("%-18s %8d %5d  %s\n", row.tool.c_str(), row.lines, row.runs, row.failure.c_str());
      continue;
    }
    std::printf("%-18s %8d %5d %10.3f %10.0f %8.1f %6d\n", row.tool.c_str(), row.lines, row.runs,
                row.seconds, row.lines / row.seconds, row.peakMb, row.pages);
  }

  std::printf("\ntargets\n");
  std::optional<double> firstJobPeak;
  for (int lines : sizes) {
    const Row* job = Find(rows, "job printer", lines);
    const Row* raw = Find(rows, "raw QPdfWriter", lines);
    if (job == nullptr || raw == nullptr) {
      std::printf("  %d lines: job printer or raw QPdfWriter failed\n", lines);
      continue;
    }
    const double ratio = job->seconds / raw->seconds;
    std::printf("  %7d lines  job printer / raw QPdfWriter time      %6.2f   (target <= 1.0)   %s\n", lines,
                ratio, Verdict(ratio <= 1.0));
    if (const Row* unshaped = Find(rows, "raw, unshaped", lines)) {
      std::printf("  %7d lines  job printer / raw, unshaped time       %6.2f   (for comparison)\n", lines,
                  job->seconds / unshaped->seconds);
    }
    for (const char* peer : {"enscript + ps2pdf", "a2ps + ps2pdf"}) {
      if (const Row* other = Find(rows, peer, lines)) {
        const double faster = other->seconds / job->seconds;
        std::printf("  %7d lines  job printer speed vs %-18s %5.2fx  (target >= 1.3x)  %s\n", lines, peer,
                    faster, Verdict(faster >= 1.3));
      }
    }
    const double extra = job->peakMb - raw->peakMb;
    std::printf("  %7d lines  peak memory job printer - raw          %6.1f MB (target <= 20 MB) %s\n", lines,
                extra, Verdict(extra <= 20));
    if (!firstJobPeak) {
      firstJobPeak = job->peakMb;
    } else {
      std::printf("  %7d lines  job printer peak growth over %d lines %6.1f MB (no retained pages)\n", lines,
                  sizes.front(), job->peakMb - *firstJobPeak);
    }
  }
  if (const Row* print = Find(rows, "job printer", sizes.front()); print != nullptr && ready) {
    const double ratio = *ready / print->seconds;
    std::printf("  %7d lines  preview ready / print time             %6.2f   (target <= 1.5)   %s\n",
                sizes.front(), ratio, Verdict(ratio <= 1.5));
    std::printf("                 (preview ready %.3f s, print %.3f s, preview then print %.3f s, %d pages)\n",
                *ready, print->seconds, *previewTotal, previewPages);
  } else {
    std::printf("  preview run failed: %s\n", previewFailure.c_str());
  }
  if (!latencies.empty()) {
    std::vector<double> over;
    for (double latency : latencies) over.push_back(latency - interval);
    const double median = Median(over);
    const double worst = *std::max_element(over.begin(), over.end());
    const double best = *std::min_element(over.begin(), over.end());
    std::printf("           drop-to-accepted latency - interval (%.2f s), %zu drops:\n", interval, over.size());
    std::printf("                 median %.3f s, best %.3f s, worst %.3f s (target <= 0.3 s) %s\n", median,
                best, worst, Verdict(median <= 0.3));
    // A tick starts the file that the refresh before it listed, so a file waits for the scan
    // that lists it (up to one interval) and one interval more.
    std::printf("                 drop to job start: median %.3f s (one to two intervals), job start to "
                "accepted: median %.3f s, worst %.3f s\n",
                Median(toStarts), Median(jobs), *std::max_element(jobs.begin(), jobs.end()));
  }
  if (!latencyFailure.empty()) std::printf("  latency run failed: %s\n", latencyFailure.c_str());

  std::error_code ignored;
  fs::remove_all(work, ignored);
  return 0;
}
