// The view of a list: a table of the rows the model shows through its column pictures, with
// the columns' headers, widths (dialog units), justification and indents, a border at the
// right of each column, and columns the user may widen or narrow. A row the user selects goes
// to the model as SelectRow.
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "platform/qt/ControlView.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/StandardViews.h"

namespace platform::qt {

namespace {

namespace win = platform::windows;

struct ColumnLook {
  Qt::Alignment align = Qt::AlignLeft;
  int indent = 0;  // pixels from the justified edge
};

// Only the justified edge moves: with an indent of 5, a right-justified cell spanning x 0 to 99
// ends at 94 and keeps its left edge. Centred cells come back unchanged, since they have no edge
// to indent from.
QRect Indented(QRect rect, const ColumnLook& look) {
  if (look.align & Qt::AlignRight) return rect.adjusted(0, 0, -look.indent, 0);
  if (look.align & Qt::AlignLeft) return rect.adjusted(look.indent, 0, 0, 0);
  return rect;
}

// Cells: justified and indented as their column says, with the column's right border.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Indexed by column and refilled by ShowColumns; a column without an entry is drawn
  // left-justified with no indent.
  std::vector<ColumnLook> looks;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    // Fills the copy with the cell's text and font from the model; the option passed in does not
    // carry the text yet.
    initStyleOption(&cell, index);
    const ColumnLook look = Look(index.column());
    // The selection fills the whole cell; only the text moves in by the indent.
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
    // The view paints its other cells with this same painter, so the pen, font and clip set here
    // must not leak out.
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(cell.font);
    const QRect textRect = Indented(option.rect, look).adjusted(1, 0, -1, 0);
    painter->setClipRect(option.rect);
    painter->drawText(textRect, static_cast<int>(look.align | Qt::AlignVCenter) | Qt::TextSingleLine, cell.text);
    painter->setPen(option.palette.color(QPalette::Mid));
    // topRight and bottomRight name the last pixel column inside the rectangle, so the border
    // stays within the clip and is not painted over by the next cell.
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
  }

 private:
  ColumnLook Look(int column) const {
    return column >= 0 && column < static_cast<int>(looks.size()) ? looks[static_cast<std::size_t>(column)] : ColumnLook{};
  }
};

// Headers: justified and indented as their column's header says.
class IndentedHeader : public QHeaderView {
 public:
  explicit IndentedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
  std::vector<ColumnLook> looks;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    if (!rect.isValid()) return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    const ColumnLook look = logicalIndex >= 0 && logicalIndex < static_cast<int>(looks.size())
                                ? looks[static_cast<std::size_t>(logicalIndex)]
                                : ColumnLook{};
    // Fusion's CE_Header gives an unclipped painter back with an empty clip: keep it in a save.
    QStyleOptionHeader section = option;
    // CE_Header draws the label as well as the background. With the text blanked it leaves just
    // the section, and the label is then drawn once, at its indented place, by CE_HeaderLabel.
    section.text.clear();
    painter->save();
    style()->drawControl(QStyle::CE_Header, &section, painter, this);
    painter->restore();
    QStyleOptionHeader label = option;
    label.rect = Indented(rect, look).adjusted(2, 0, -2, 0);
    label.textAlignment = look.align | Qt::AlignVCenter;
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
  }
};

class ListView : public ControlView {
 public:
  // Header and delegate are children of the tree and go with it, so the raw pointers to them are
  // good as long as the tree lives.
  ListView(ControlContext& context, const win::ControlState& state)
      : ControlView(context, state),
        tree_(new QTreeWidget(context.HolderFor(state))),
        header_(new IndentedHeader(tree_)),
        cells_(new CellDelegate(tree_)) {
    tree_->setHeader(header_);
    tree_->setItemDelegate(cells_);
    tree_->setRootIsDecorated(false);
    tree_->setUniformRowHeights(true);
    tree_->setItemsExpandable(false);
    tree_->setAllColumnsShowFocus(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A stretched last section would take up the leftover width instead of the width the model
    // gives that column.
    header_->setStretchLastSection(false);
    header_->setSectionsMovable(false);
    header_->setHighlightSections(false);
    Adopt(tree_);
    Context().Watch(tree_->viewport(), state.id);
    QObject::connect(tree_, &QTreeWidget::currentItemChanged, tree_, [this](QTreeWidgetItem* item) {
      // Setting the current item from the model emits this signal too. Without the updating_ test,
      // showing the model's choice would send it back as if the user had made it. The item is null
      // when the list is emptied or the choice is cleared.
      if (updating_ || item == nullptr) return;
      // The model counts rows from 1 and the tree from 0: the first item goes out as row 1.
      const int row = tree_->indexOfTopLevelItem(item) + 1;
      Context().Send(win::UserInput::SelectRow(State().number, row));
    });
  }

  // A row the window did not take: the model's row shows again.
  void RevertInput() override {
    updating_ = true;
    ShowChoice();
    updating_ = false;
  }

 protected:
  // Rebuilds only what differs from the state before, in a fixed order: columns, then rows, then
  // the choice. ShowRows empties the tree and loses the current item with it, so a change of rows
  // has to be followed by ShowChoice even when the choice is the same.
  void Update(const win::ControlState& before, bool first) override {
    const win::ControlState& now = State();
    updating_ = true;
    // Column widths and indents are in dialog units, which follow the font, so a new font lays the
    // columns out again.
    if (first || before.columns != now.columns || !(before.font == now.font)) ShowColumns();
    if (first || before.rows != now.rows) ShowRows();
    if (first || before.rows != now.rows || before.choice != now.choice) ShowChoice();
    tree_->setVerticalScrollBarPolicy(now.vscroll || now.HasFlag("vscroll") ? Qt::ScrollBarAsNeeded
                                                                             : Qt::ScrollBarAlwaysOff);
    tree_->setHorizontalScrollBarPolicy(now.hscroll || now.HasFlag("hscroll") ? Qt::ScrollBarAsNeeded
                                                                               : Qt::ScrollBarAlwaysOff);
    updating_ = false;
  }

 private:
  // Sets up headers, looks and widths from the model. Widths the user has dragged are replaced
  // here, which happens when the columns or the font change but not when just the rows do.
  void ShowColumns() {
    const std::vector<win::ListColumn>& columns = State().columns;
    // The sections must exist before their resize mode and width can be set below.
    tree_->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    cells_->looks.clear();
    header_->looks.clear();
    for (const win::ListColumn& column : columns) {
      headers << FromProgram(column.header);
      cells_->looks.push_back({AlignmentOf(column.cells), PixelsX(column.cells.offset)});
      header_->looks.push_back({AlignmentOf(column.headerJustify), PixelsX(column.headerJustify.offset)});
    }
    tree_->setHeaderLabels(headers);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const int section = static_cast<int>(c);
      header_->setSectionResizeMode(section, columns[c].resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
      header_->resizeSection(section, PixelsX(columns[c].width));
    }
  }

  void ShowRows() {
    const auto& rows = State().rows;
    // Deletes the items but leaves the header and its column widths alone.
    tree_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const std::vector<std::string>& row : rows) {
      QStringList cells;
      for (const std::string& cell : row) cells << FromProgram(cell);
      items << new QTreeWidgetItem(cells);
    }
    // Added in one call, so the view handles one insertion instead of one for each row.
    tree_->addTopLevelItems(items);
  }

  // The choice counts from 1; 0 or a number past the last row means no selection. With 5 rows,
  // choice 3 selects item 2, and choice 6 clears the selection.
  void ShowChoice() {
    const int choice = State().choice;
    if (choice >= 1 && choice <= tree_->topLevelItemCount()) {
      tree_->setCurrentItem(tree_->topLevelItem(choice - 1));
    } else {
      tree_->setCurrentItem(nullptr);
      // Qt keeps the current item and the selection apart, so both are cleared to leave no row
      // highlighted.
      tree_->clearSelection();
    }
  }

  QTreeWidget* tree_;
  IndentedHeader* header_;
  CellDelegate* cells_;
  // True while the model's state is being put into the tree, so that the resulting signals are not
  // taken for the user's input.
  bool updating_ = false;
};

}  // namespace

void RegisterListView() {
  RegisterControlView("list", [](ControlContext& context, const win::ControlState& state) {
    return std::make_unique<ListView>(context, state);
  });
}

}  // namespace platform::qt
