// The properties of a report and of its controls, and the fonts its controls inherit.
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/reports/Report.h"

namespace platform::reports {

namespace {

// These stand in when neither the control, its band nor the report sets a size or a style.
constexpr int kRegularWeight = 400;
constexpr double kDefaultFontSize = 10;

// Splits the properties into text and numbers. The setters and getters below hand a property of
// the other sort to their counterpart with the value converted; as both use this one test, the
// hand-over happens at most once.
bool IsTextProperty(Property property) {
  return property == Property::kText || property == Property::kFontName;
}

// Positions, sizes, styles: cut toward zero and kept within an int.
int Whole(double value) {
  // Casting NaN or an out-of-range double to int is undefined, so those are settled first: 3e9
  // becomes INT_MAX, while -2.7 is cut to -2.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// Gives the shortest text that reads back as the same double: 10 becomes "10" and 0.5 becomes
// "0.5". Such text fits easily into 64 characters.
std::string NumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Reads the leading number and ignores what follows: "12 pt" gives 12, and text without a number
// gives 0. The copy supplies the terminating null that strtod needs and a string_view does not
// promise.
double TextNumber(std::string_view text) {
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

// A negative value means inherit. Otherwise the low 24 bits are kept, so 0x1FF0000 becomes
// 0xFF0000.
std::int64_t Colour(double value) {
  if (value < 0) return kInheritColor;
  return static_cast<std::int64_t>(value) & 0xFFFFFF;
}

bool SetFontNumber(FontSpec& font, Property property, double value) {
  switch (property) {
    case Property::kFontSize:
      // A size of 0 means not set, so a zero or negative size makes EffectiveFont look further up
      // the chain.
      font.size = value > 0 ? value : 0;
      return true;
    case Property::kFontStyle:
      font.style = Whole(value);
      return true;
    case Property::kFontColor:
      font.color = Colour(value);
      return true;
    default:
      return false;
  }
}

}  // namespace

// Returns false when the control does not exist or does not have the property.
bool Report::Set(int control, Property property, double value) {
  if (IsTextProperty(property)) return Set(control, property, std::string_view(NumberText(value)));
  if (control == kReportItself) return SetReportNumber(property, value);
  Control* found = Find(control);
  return found != nullptr && SetControlNumber(*found, property, value);
}

bool Report::Set(int control, Property property, std::string_view text) {
  if (!IsTextProperty(property)) return Set(control, property, TextNumber(text));
  if (control == kReportItself) {
    if (property == Property::kText) {
      text_ = text;
    } else {
      font_.face = text;
      // Moving the report's stamp on makes the cached font of its controls stale, since any of
      // them may inherit from the report.
      ++fontStamp_;
    }
    return true;
  }
  Control* found = Find(control);
  if (found == nullptr) return false;
  if (property == Property::kText) {
    found->text.assign(text);
  } else {
    found->font.face.assign(text);
    // Stamp 0 marks this control's cached font as stale, which relies on fontStamp_ itself not
    // being 0. A band's font is inherited by the controls in it, so a change there moves the
    // report's stamp on and makes them all resolve again.
    found->fontStamp = 0;
    if (IsBand(found->kind)) ++fontStamp_;
  }
  return true;
}

bool Report::SetReportNumber(Property property, double value) {
  switch (property) {
    case Property::kXpos:
      detailArea_.x = Whole(value);
      return true;
    case Property::kYpos:
      detailArea_.y = Whole(value);
      return true;
    case Property::kWidth:
      detailArea_.width = Whole(value);
      return true;
    case Property::kHeight:
      detailArea_.height = Whole(value);
      return true;
    case Property::kLandscape:
      landscape_ = value != 0;
      return true;
    case Property::kFontSize:
    case Property::kFontStyle:
    case Property::kFontColor:
      ++fontStamp_;
      return SetFontNumber(font_, property, value);
    default:
      return false;
  }
}

bool Report::SetControlNumber(Control& control, Property property, double value) {
  switch (property) {
    case Property::kXpos:
      control.at.x = Whole(value);
      return true;
    case Property::kYpos:
      control.at.y = Whole(value);
      return true;
    case Property::kWidth:
      control.at.width = Whole(value);
      return true;
    case Property::kHeight:
      control.at.height = Whole(value);
      return true;
    case Property::kHide:
      control.hidden = value != 0;
      return true;
    case Property::kTransparent:
      control.transparent = value != 0;
      return true;
    case Property::kFixedPitch:
      // EffectiveFont does not look at the pitch, so the cached font stays valid.
      control.fixedPitch = value != 0;
      return true;
    case Property::kFontSize:
    case Property::kFontStyle:
    case Property::kFontColor:
      // As with the face, the cached font goes stale, and a band's change reaches the controls in
      // it through the report's stamp.
      control.fontStamp = 0;
      if (IsBand(control.kind)) ++fontStamp_;
      return SetFontNumber(control.font, property, value);
    default:
      return false;
  }
}

std::optional<double> Report::Number(int control, Property property) const {
  if (IsTextProperty(property)) {
    const std::optional<std::string> text = Text(control, property);
    if (!text) return std::nullopt;
    return TextNumber(*text);
  }
  if (control == kReportItself) return ReportNumber(property);
  const Control* found = Find(control);
  if (found == nullptr) return std::nullopt;
  return ControlNumber(*found, property);
}

std::optional<std::string> Report::Text(int control, Property property) const {
  if (!IsTextProperty(property)) {
    const std::optional<double> number = Number(control, property);
    if (!number) return std::nullopt;
    return NumberText(*number);
  }
  // The report's face is returned as stored, possibly empty, whereas a control's face below is the
  // one it ends up with after inheritance.
  if (control == kReportItself) return property == Property::kText ? text_ : font_.face;
  const Control* found = Find(control);
  if (found == nullptr) return std::nullopt;
  if (property == Property::kText) return found->text;
  return EffectiveFont(*found).face;
}

// Unset font fields read as the defaults that EffectiveFont falls back to: size 10, style 400,
// colour 0.
std::optional<double> Report::ReportNumber(Property property) const {
  switch (property) {
    case Property::kXpos:
      return detailArea_.x;
    case Property::kYpos:
      return detailArea_.y;
    case Property::kWidth:
      return detailArea_.width;
    case Property::kHeight:
      return detailArea_.height;
    case Property::kLandscape:
      return landscape_ ? 1 : 0;
    case Property::kFontSize:
      return font_.size > 0 ? font_.size : kDefaultFontSize;
    case Property::kFontStyle:
      return font_.style != 0 ? font_.style : kRegularWeight;
    case Property::kFontColor:
      return static_cast<double>(font_.color >= 0 ? font_.color : 0);
    default:
      return std::nullopt;
  }
}

// Positions and flags are the control's own values; the font properties are resolved, so reading a
// size that was set to 0 gives the inherited one.
std::optional<double> Report::ControlNumber(const Control& control, Property property) const {
  switch (property) {
    case Property::kXpos:
      return control.at.x;
    case Property::kYpos:
      return control.at.y;
    case Property::kWidth:
      return control.at.width;
    case Property::kHeight:
      return control.at.height;
    case Property::kHide:
      return control.hidden ? 1 : 0;
    case Property::kTransparent:
      return control.transparent ? 1 : 0;
    case Property::kFixedPitch:
      return control.fixedPitch ? 1 : 0;
    case Property::kFontSize:
      return EffectiveFont(control).size;
    case Property::kFontStyle:
      return EffectiveFont(control).style;
    case Property::kFontColor:
      return static_cast<double>(EffectiveFont(control).color);
    default:
      return std::nullopt;
  }
}

// Resolves each font field on its own from the control, then its band, then the report; the first
// one that sets a field wins. If the control sets just style 700, the band Arial at size 12 and
// the report size 10, the result is Arial, 12, 700 and colour 0. For a band, or a control whose
// parent is not found, the middle step is skipped.
ResolvedFont Report::EffectiveFont(const Control& control) const {
  const Control* band = IsBand(control.kind) ? nullptr : Find(control.parent);
  const FontSpec* chain[] = {&control.font, band != nullptr ? &band->font : nullptr, &font_};
  ResolvedFont font;
  // An empty face means not found yet, and it stays empty if nothing in the chain names one.
  font.face.clear();
  bool sized = false, styled = false, coloured = false;
  for (const FontSpec* spec : chain) {
    if (spec == nullptr) continue;
    if (font.face.empty() && !spec->face.empty()) font.face = spec->face;
    if (!sized && spec->size > 0) font.size = spec->size, sized = true;
    // The style is inherited as a whole: a control with just the italic flag, 0x1000, does not
    // pick up the weight 700 of its band.
    if (!styled && spec->style != 0) font.style = spec->style, styled = true;
    if (!coloured && spec->color >= 0) font.color = static_cast<std::uint32_t>(spec->color), coloured = true;
  }
  if (!sized) font.size = kDefaultFontSize;
  if (!styled) font.style = kRegularWeight;
  if (!coloured) font.color = 0;
  return font;
}

// Returns the control's index in fonts_, resolving the font again only when the stamps differ. The
// setters above keep the stamps honest, so new code that changes a font must do the same.
std::uint32_t Report::FontOf(Control& control) {
  if (control.fontStamp != fontStamp_) {
    control.fontIndex = fonts_.Intern(EffectiveFont(control));
    control.fontStamp = fontStamp_;
  }
  return control.fontIndex;
}

}  // namespace platform::reports
