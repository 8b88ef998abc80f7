#pragma once

#include "platform/ui/LecturaCifras.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/VistaColumna.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <QVariant>

#include <optional>

namespace torvex::ui {

class FlexGridModel;
class FlexGridDelegate;
class FlexGridHeader;
class TecleoCifra;

// A block of cells, corners in any order. One cell: {row, col}.
struct CellRange {
    int row1, col1, row2, col2;
    CellRange(int row, int col) : row1(row), col1(col), row2(row), col2(col) {}
    CellRange(int r1, int c1, int r2, int c2) : row1(r1), col1(c1), row2(r2), col2(c2) {}
};

// The grid the windows are built around. It speaks the grid control's
// vocabulary: rows and columns are counted from 0 with the fixed (title) rows
// and columns included, so with one fixed row TextMatrix(0, c) is the caption
// of column c and the data starts at row 1. Cell values are texts.
//
// Events are signals named as the control's events. Those with a reference
// argument (cancel flags, key codes) are meant for direct connections: the
// handler writes into the argument and the grid reads it back.
//
// Editing: typing a character, F2, Enter or a double click on an editable cell
// starts the editor (after BeforeEdit). Enter commits it (ValidateEdit, store,
// AfterEdit) and then, when EnterAdvances() is on and no AfterEdit handler moved
// the cursor, goes on to the next editable cell (AdvanceCell). Escape drops the
// edit.
//
// Combo lists ("ColComboList" per column, "ComboList" for the whole grid; the
// latter wins while it is not empty):
//   "a|b|c"            a list of choices, nothing else may be typed
//   "|a|b"             a leading "|": free text besides the list
//   "#1;Uno|#2;Dos"    each choice carries a value; the cell keeps the shown
//                      text and CellData() holds the value
//   "A\tAlfa|B\tBeta"  choices of several columns, shown as columns
//   "#1*1;A\tAlfa|..." "*n" after the first value: column n goes into the cell
//                      (column 0 when not given)
//   "..."              no list: a button in the cell that fires CellButtonClick
class FlexGrid : public QTableView {
    Q_OBJECT

public:
    // Numbers as the control has them, so that stored settings keep meaning.
    enum DataType { TypeGeneral = 0, TypeDouble = 5, TypeDate = 7, TypeString = 8, TypeBoolean = 11 };
    enum CellCheck { NoCheckbox = 0, Checked = 1, Unchecked = 2 };
    enum SortSetting {
        SortNone = 0,
        SortGenericAscending = 1, // numbers as numbers, dates as dates, text without case
        SortGenericDescending = 2,
        SortNumericAscending = 3,
        SortNumericDescending = 4,
        SortStringNoCaseAscending = 5,
        SortStringNoCaseDescending = 6,
        SortStringAscending = 7,
        SortStringDescending = 8,
    };
    enum MergeSetting {
        MergeNever = 0,
        MergeFree = 1,
        MergeRestrictRows = 2,
        MergeRestrictColumns = 3,
        MergeRestrictAll = 4,
        MergeFixedOnly = 5,
    };
    enum SubtotalFunction { STNone = 0, STClear = 1, STSum = 2, STPercent = 3, STCount = 4, STAverage = 5, STMax = 6, STMin = 7 };
    enum SubtotalPosition { SubtotalBelow = 0, SubtotalAbove = 1 };
    enum CollapsedState { OutlineExpanded = 0, OutlineSubtotals = 1, OutlineCollapsed = 2 };
    enum ClearWhere { ClearEverywhere = 0, ClearFixed = 1, ClearScrollable = 2 };
    enum ClearWhat { ClearEverything = 0, ClearText = 1, ClearFormatting = 2, ClearData = 3 };

    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // ---- Size ---------------------------------------------------------------
    // Growing adds empty rows/columns at the end; shrinking drops the last ones.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const;
    void setFixedRows(int rows);
    int FixedCols() const;
    void setFixedCols(int cols);

    // ---- Text ---------------------------------------------------------------
    // Out-of-range cells read as empty and ignore writes.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // The cell as shown: the column format applied to data cells.
    QString TextDisplay(int row, int col) const;
    // The cell read as a number (0 when it is not one).
    double ValueMatrix(int row, int col) const;
    // The current cell.
    QString Text() const;
    void setText(const QString &text);
    // The same text into every cell of a block.
    void setCellText(const CellRange &range, const QString &text);
    // A value kept beside the text (the chosen value of a "#n;" list lands here).
    QVariant CellData(int row, int col) const;
    void setCellData(int row, int col, const QVariant &value);
    QVariant RowData(int row) const;
    void setRowData(int row, const QVariant &value);
    QVariant ColData(int col) const;
    void setColData(int col, const QVariant &value);

    // ---- Rows ---------------------------------------------------------------
    // Adds a row whose columns, from column 0, are the tab-separated parts of
    // item; at the end, or before row index. Never in among the fixed rows.
    void AddItem(const QString &item, int index = -1);
    // Refuses fixed rows and rows out of range.
    bool RemoveItem(int row);
    void Clear(ClearWhere where = ClearEverywhere, ClearWhat what = ClearEverything);

    // ---- Current cell, scrolling, mouse --------------------------------------
    // Setting the current cell fires LeaveCell, RowColChange and EnterCell.
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    void Select(int row, int col); // both at once, one round of events
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);
    void ShowCell(int row, int col);
    // The cell under the mouse; -1 when it is over no cell.
    int MouseRow() const;
    int MouseCol() const;
    // Place and size of the current cell inside the grid, in twips.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // ---- Columns and rows -------------------------------------------------------
    int ColWidth(int col) const; // twips
    void setColWidth(int col, int twips);
    // Widens a column that is narrower than a cell needs to show `muestra`
    // whole (a code's digits, a date) in the grid's font.
    void AnchoParaTexto(int col, const QString &muestra);
    int RowHeight(int row) const; // twips
    void setRowHeightTwips(int row, int twips);
    bool ExtendLastCol() const;
    void setExtendLastCol(bool on);
    // Alignment of a column's data cells; 0 is the control's "general":
    // numbers right, text left.
    Qt::Alignment ColAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    // Alignment of a column's fixed cells (captions).
    Qt::Alignment FixedAlignment(int col) const;
    void setFixedAlignment(int col, Qt::Alignment alignment);
    // Number masks ("#,##0.00", "##.00") or date formats ("dd/mm/yyyy").
    QString ColFormat(int col) const;
    void setColFormat(int col, const QString &format);
    // What the column shows of its cells and keeps of an edit of them
    // (VistaColumna); TextMatrix keeps reading what is kept.
    void setColVista(int col, VistaColumna vista);
    // Masks in the control's notation: 0 digit, 9 digit or blank, # digit or
    // sign, L letter, ? letter or blank, A/a alphanumeric, &/C any character.
    QString ColEditMask(int col) const;
    void setColEditMask(int col, const QString &mask);
    DataType ColDataType(int col) const;
    void setColDataType(int col, DataType type);
    // What a column's cells take from the keyboard when they take a figure
    // or a date (LecturaCifras): an edit of one is read as that kind, and
    // what is none is refused as the edit ends, the typing kept in the open
    // cell. Nothing: the column takes text.
    std::optional<TipoCifra> ColCifra(int col) const;
    void setColCifra(int col, const std::optional<TipoCifra> &tipo);
    // A column whose cells take a code: digits typed are filled out to its
    // width as the edit ends, before the window's checks see it.
    void setColCodigo(int col, const TipoCodigo &tipo);
    // A column whose cells take free text.
    void setColTexto(int col);
    // What a column's cells take, as it was declared; nothing when it was
    // not. Every column whose cells open an editor says it.
    std::optional<Toma> ColToma(int col) const;
    void setColToma(int col, const Toma &toma);
    // The column forgets what it takes: as one made without a declaration.
    void OlvidaColToma(int col);
    // A cell's figure read as its column's kind reads it (the row's own kind
    // where the window gave one): nothing when empty or none of its kind.
    std::optional<double> CifraCelda(int row, int col) const;
    bool ColHidden(int col) const;
    void setColHidden(int col, bool hidden);
    bool RowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    QString ColComboList(int col) const;
    void setColComboList(int col, const QString &list);
    // Whether the cells of a column may be edited at all (on by default).
    bool ColEditable(int col) const;
    void setColEditable(int col, bool editable);

    // ---- Cells ------------------------------------------------------------------
    Qt::Alignment CellAlignment(int row, int col) const; // the one in effect
    void setCellAlignment(const CellRange &range, Qt::Alignment alignment);
    QColor CellBackColor(int row, int col) const; // invalid: the grid's colour
    void setCellBackColor(const CellRange &range, const QColor &color);
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(const CellRange &range, const QColor &color);
    bool CellFontBold(int row, int col) const;
    void setCellFontBold(const CellRange &range, bool bold);
    QPixmap CellPicture(int row, int col) const;
    void setCellPicture(const CellRange &range, const QPixmap &picture);
    // A check box in any cell. In a Boolean column every data cell has one and
    // the text holds its state: "-1" ticked, "0" or empty clear.
    CellCheck CellChecked(int row, int col) const;
    void setCellChecked(const CellRange &range, CellCheck state);
    QString CellToolTipText(int row, int col) const;
    void setCellToolTipText(const CellRange &range, const QString &text);
    QColor BackColorFixed() const;
    void setBackColorFixed(const QColor &color);
    QColor ForeColorFixed() const;
    void setForeColorFixed(const QColor &color);
    // The grid's own tooltip, shown where a cell has none of its own.
    QString ToolTipText() const;
    void setToolTipText(const QString &text);

    // ---- Merging ----------------------------------------------------------------
    // Neighbouring cells with equal text show as one: along a row marked with
    // MergeRow, down a column marked with MergeCol.
    MergeSetting MergeCells() const;
    void setMergeCells(MergeSetting setting);
    bool MergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    // The span of the merged block that starts at the cell (1 x 1 otherwise).
    int MergedRowSpan(int row, int col) const;
    int MergedColSpan(int row, int col) const;

    // ---- Sort, redraw -------------------------------------------------------------
    // Sorts the data rows by one column; equal keys keep their order.
    void Sort(SortSetting setting, int col);
    // Off: nothing repaints and no change is announced until it is on again.
    bool Redraw() const;
    void setRedraw(bool on);

    // ---- Subtotals and outline ----------------------------------------------------
    // Adds (or recomputes in place) a total row for every run of equal values
    // in column groupOn (-1: one grand total), totalling column totalOn.
    // Caption: shown in column groupOn ("%s" stands for the group's value);
    // empty gives "Total <value>" or "Total". STClear removes all total rows.
    void Subtotal(SubtotalFunction function, int groupOn = -1, int totalOn = 0, const QString &format = {},
                  const QColor &backColor = {}, const QColor &foreColor = {}, bool fontBold = false,
                  const QString &caption = {});
    SubtotalPosition SubtotalPos() const;
    void setSubtotalPosition(SubtotalPosition position);
    // Node rows of an outline: a node owns the rows below it up to the next
    // node of its level or an outer one.
    bool IsSubtotal(int row) const;
    void setIsSubtotal(int row, bool node);
    int RowOutlineLevel(int row) const;
    void setRowOutlineLevel(int row, int level);
    CollapsedState IsCollapsed(int row) const;
    void setIsCollapsed(int row, CollapsedState state);
    // Shows the outline down to level: nodes above it open, nodes of that
    // level and deeper closed.
    void Outline(int level);
    // A +/- box in the outline column of node rows; a click on it collapses.
    bool OutlineBar() const;
    void setOutlineBar(bool on);
    int OutlineCol() const;
    void setOutlineCol(int col);

    // ---- Editing ------------------------------------------------------------------
    bool Editable() const;
    void setEditable(bool on);
    // Whole-grid editing aids, set by windows per cell in BeforeEdit or
    // RowColChange; when not empty they win over the column's.
    QString ComboList() const;
    void setComboList(const QString &list);
    QString EditMask() const;
    void setEditMask(const QString &mask);
    // The kind of the cell being opened where it is not its column's (a row
    // of its own): set in BeforeEdit or RowColChange, as EditMask, and back
    // to nothing there for the other cells.
    std::optional<TipoCifra> Cifra() const;
    void setCifra(const std::optional<TipoCifra> &tipo);
    // The kind the current edit is read as: the cell's, else its column's.
    std::optional<TipoCifra> CifraDeCelda(int col) const;
    // Characters the editor accepts; 0 is no limit.
    int EditMaxLength() const;
    void setEditMaxLength(int length);
    // Whether a free-text list completes what is typed from its entries (on
    // by default); off, the cell takes exactly what was typed.
    bool ComboAutoComplete() const;
    void setComboAutoComplete(bool on);
    // Whether a cell may be edited now: grid and column editable, not fixed,
    // not hidden.
    bool isCellEditable(int row, int col) const;
    // Opens the editor on the current cell (BeforeEdit may cancel); false when
    // it did not open.
    bool EditCell();
    bool isEditing() const;
    QString EditText() const;
    void setEditText(const QString &text);
    // Ends an open edit: commit runs ValidateEdit (which may refuse; the editor
    // stays), stores the text and fires AfterEdit. Returns false when refused.
    bool commitEdit();
    void cancelEdit();
    // After a choice from a list: its index and value (-1 / invalid when none).
    int ComboIndex() const;
    QVariant ComboData() const;
    // The editor widget while editing (for tests and windows that need it).
    QWidget *editorWidget() const;

    // Enter after an edit moves on (AdvanceCell) unless this is off; windows
    // that move the cursor themselves switch it off or move in AfterEdit.
    bool EnterAdvances() const;
    void setEnterAdvances(bool on);
    // Moves right to the next editable cell, on to the first of the next row,
    // after the last row back to the first data row; skips hidden and
    // non-editable cells. Gives up after one round (the cursor stays put).
    virtual bool AdvanceCell();

    FlexGridModel *flexModel() const { return m_model; }

signals:
    void BeforeEdit(int row, int col, bool &cancel);
    void AfterEdit(int row, int col);
    void ValidateEdit(int row, int col, bool &cancel);
    void CellButtonClick(int row, int col);
    void ChangeEdit();
    void ComboCloseUp(int row, int col);
    // Keys in the editor: Qt::Key codes for KeyDownEdit, characters for
    // KeyPressEdit (13 Enter, 27 Escape, 8 Backspace). Another value replaces
    // the key, 0 swallows it.
    void KeyDownEdit(int row, int col, int &key, Qt::KeyboardModifiers shift);
    void KeyPressEdit(int row, int col, int &keyAscii);
    // Keys on the grid when it is not editing.
    void KeyDown(int &key, Qt::KeyboardModifiers shift);
    void KeyPress(int &keyAscii);
    void KeyUp(int &key, Qt::KeyboardModifiers shift);
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void Click();
    void DblClick();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, const QPoint &pos);
    void AfterCollapse(int row, int state);
    void LostFocus();
    // Beyond the control's own events: the text of these cells changed,
    // typed or written, redrawn or not; rows put in or taken out (the first
    // and how many).
    void CellTextChanged(int row1, int col1, int row2, int col2);
    void RowsInserted(int row, int count);
    void RowsRemoved(int row, int count);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void commitData(QWidget *editor) override;
    void updateGeometries() override;

private:
    friend class FlexGridDelegate;
    void editorCreated(QWidget *editor);
    // Closes the editor; the grid keeps its window's focus when the editor had it.
    void cierraEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint);
    bool handleEditorKey(QWidget *target, QKeyEvent *event);
    // A key typed into a closed list: the first choice that begins with what
    // was typed since the cell opened is chosen (what no choice begins starts
    // again from this key). False when the editor is no closed list.
    bool eligeEnLista(const QString &text);
    // Cells that take a number: a number column type or a number format.
    bool columnaNumerica(int col) const;
    // The date typed in a cell of a date mask: refused (told, the editor
    // left open with the typing), false.
    bool fechaEnMascara(const QString &mascara);
    void moveCurrent(int row, int col);
    void syncViewCurrent();
    void applyRowVisibility();
    void applyRowVisibility(int from, int to);
    void applyColumnWidths();
    void scheduleMerges();
    void updateMerges();
    bool startEditing(QKeyEvent *firstKey = nullptr);
    bool toggleCheck(int row, int col);
    int rowAtY(int y, bool inHeader) const;
    void noteMouse(const QPoint &viewportPos, bool inHeader);
    QString effectiveComboList(int col) const;
    QString effectiveEditMask(int col) const;
    bool outlineBoxHit(int row, int col, const QPoint &pos) const;
    bool buttonHit(int row, int col, const QPoint &pos) const;

    FlexGridModel *m_model = nullptr;
    FlexGridDelegate *m_delegate = nullptr;
    FlexGridHeader *m_header = nullptr;
    QPointer<QWidget> m_editor;
    int m_editRow = -1;
    int m_editCol = -1;
    int m_row = 0;
    int m_col = 0;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_editable = false;
    bool m_redraw = true;
    bool m_enterAdvances = true;
    bool m_comboAutoComplete = true;
    bool m_movingCurrent = false;
    bool m_mergesPending = false;
    bool m_extendLastCol = false;
    bool m_outlineBar = false;
    bool m_outlineUsed = false;
    bool m_forwardingKey = false;
    bool m_editSinTocar = false; // no key has reached the open editor yet
    QString m_tecleadoEnLista;   // typed into the open closed list
    bool m_committing = false;
    int m_outlineCol = 0;
    int m_editMaxLength = 0;
    int m_comboIndex = -1;
    QVariant m_comboData;
    QString m_comboList;
    QString m_editMask;
    std::optional<TipoCifra> m_cifra;
    // What was typed into the open cell, when it takes a figure.
    QPointer<TecleoCifra> m_tecleoCelda;
    QString m_toolTip;
    QColor m_backColorFixed;
    QColor m_foreColorFixed;
    MergeSetting m_mergeCells = MergeNever;
    SubtotalPosition m_subtotalPosition = SubtotalBelow;
};

} // namespace torvex::ui
