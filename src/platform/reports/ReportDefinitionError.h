// A report definition that cannot be used: it fails loudly when loaded, naming the module, the
// report, the line and the control number.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace platform::reports {

class ReportDefinitionError : public std::runtime_error {
 public:
  // `report` empty when the problem lies outside any report; `control` absent when it concerns
  // the report itself.
  ReportDefinitionError(std::string module, std::string report, int line, std::optional<int> control,
                        const std::string& message)
      : std::runtime_error(Describe(module, report, line, control, message)),
        module_(std::move(module)),
        report_(std::move(report)),
        line_(line),
        control_(control) {}

  const std::string& Module() const { return module_; }
  const std::string& Report() const { return report_; }
  int Line() const { return line_; }
  std::optional<int> Control() const { return control_; }

 private:
  static std::string Describe(const std::string& module, const std::string& report, int line,
                              std::optional<int> control, const std::string& message) {
    std::string text = "report definition " + module;
    if (!report.empty()) text += ", report " + report;
    if (control) text += ", control " + std::to_string(*control);
    if (line > 0) text += ", line " + std::to_string(line);
    return text + ": " + message;
  }

  std::string module_;
  std::string report_;
  int line_;
  std::optional<int> control_;
};

}  // namespace platform::reports
