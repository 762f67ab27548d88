/*
 * Fills a list control's rows from a bound ListSource and handles row selection. BindList checks
 * the columns against the source's field names; each Redisplay then formats every row into text
 * cells and reports a change only if something differs. Input works on the rows last displayed,
 * not on the source.
 */
#include "platform/windows/ListControl.h"

#include <strings.h>

#include "platform/windows/FieldValues.h"

namespace platform::windows {

namespace {

// Ignores case, so a column "Filename" finds the field "FILENAME".
bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

void ListControl::BindList(ListSource& source) {
  const std::vector<std::string> names = source.FieldNames();
  const std::vector<ListColumn>& columns = State().columns;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    bool found = false;
    for (const std::string& name : names) found = found || SameName(name, columns[c].field);
    if (!found) Refuse("column " + std::to_string(c + 1) + " shows the field " + columns[c].field +
                       ", which the bound queue does not have");
  }
  // Only the address is kept, so the source must outlive its use by this control.
  source_ = &source;
}

void ListControl::Redisplay() {
  if (source_ == nullptr) return;
  const std::vector<ListColumn>& columns = State().columns;
  std::vector<std::vector<std::string>> rows;
  const std::size_t count = source_->RowCount();
  rows.reserve(count);
  for (std::size_t r = 0; r < count; ++r) {
    const std::vector<files::Field> fields = source_->Row(r);
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const ListColumn& column : columns) {
      std::string cell;
      for (const files::Field& field : fields) {
        if (SameName(field.name, column.field)) {
          cell = ShowField(field.ref, column.picture);
          break;
        }
      }
      // A column whose field is not in the row still adds an empty cell, which keeps later cells
      // under their own columns.
      cells.push_back(std::move(cell));
    }
    rows.push_back(std::move(cells));
  }
  ControlState& state = MutableState();
  bool changed = false;
  if (rows != state.rows) {
    state.rows = std::move(rows);
    changed = true;
  }
  // The choice counts from 1, with 0 for none. When 5 rows shrink to 3, a choice of 5 becomes 3;
  // an empty list gives 0. No NewSelection is emitted for this.
  if (state.choice > static_cast<int>(count)) {  // the selected row is gone
    state.choice = static_cast<int>(count);
    changed = true;
  }
  if (changed) Changed();
}

void ListControl::Input(const UserInput& input) {
  if (input.kind != UserInput::Kind::SelectRow) return Control::Input(input);
  // Rows outside the displayed range are ignored without an event.
  if (input.value < 1 || input.value > static_cast<int>(State().rows.size())) return;
  MutableState().choice = input.value;
  Changed();
  Emit(EventKind::NewSelection);
}

}  // namespace platform::windows
