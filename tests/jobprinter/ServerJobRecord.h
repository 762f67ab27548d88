// What the test print server recorded of a job, read with ipptool.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "reports/ReportTestSupport.h"

namespace jobprinter_test {

// The print server as ipptool reaches it: the private test server listens on the socket that
// CUPS_SERVER names; without it, a server answers on localhost.
inline std::string ServerUri() {
  const char* server = std::getenv("CUPS_SERVER");
  if (server == nullptr || server[0] != '/') return "ipp://localhost";
  std::string uri = "ipp://";
  for (const char* c = server; *c != '\0'; ++c) uri += *c == '/' ? std::string("%2F") : std::string(1, *c);
  return uri;
}

// The server's record of job `jobId` on the queue PDF: the `attributes` named (comma-separated),
// asked for as the job's owner (the server shows a job's name to its owner only). The request
// file is written into `folder`.
inline std::string JobRecord(const std::filesystem::path& folder, int jobId, const std::string& attributes) {
  const std::filesystem::path test = folder / "job-record.test";
  std::ofstream(test) << "{\n"
                         "  NAME \"job record\"\n"
                         "  OPERATION Get-Job-Attributes\n"
                         "  GROUP operation-attributes-tag\n"
                         "  ATTR charset attributes-charset utf-8\n"
                         "  ATTR naturalLanguage attributes-natural-language en\n"
                         "  ATTR uri printer-uri $uri\n"
                         "  ATTR integer job-id $job-id\n"
                         "  ATTR name requesting-user-name $user\n"
                         "  ATTR keyword requested-attributes " << attributes << "\n"
                         "  STATUS successful-ok\n"
                         "}\n";
  return report_tests::Run("ipptool -tv -d job-id=" + std::to_string(jobId) + " '" + ServerUri() +
                           "/printers/PDF' '" + test.string() + "'");
}

}  // namespace jobprinter_test
