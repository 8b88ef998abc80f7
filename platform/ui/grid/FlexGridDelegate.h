#pragma once

#include <QStyledItemDelegate>

namespace torvex::ui {

class FlexGrid;

// Paints the cells (check boxes centred in Boolean columns, fixed columns in
// the fixed colour, outline boxes, the "..." button of the current cell) and
// makes the editors: a line edit (with the edit mask and length limit), a
// combo box for lists, a line edit with a "..." button, a date edit for Date
// columns without a mask. Committing is the grid's business: the delegate
// only reads and writes the editors.
class FlexGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit FlexGridDelegate(FlexGrid *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The text the editor holds, as the cell would keep it.
    QString editorText(QWidget *editor) const;
    void setEditorText(QWidget *editor, const QString &text) const;
    // The list choice of a combo editor: index (-1 none) and value.
    int editorComboIndex(QWidget *editor) const;
    QVariant editorComboValue(QWidget *editor) const;
    bool editorHasValues(QWidget *editor) const;
    // Empties the editor before a typed first character goes in.
    void prepareForTyping(QWidget *editor) const;
    // The widget that takes the editor's keys.
    static QWidget *keyTarget(QWidget *editor);
    // Where the "..." button and the outline box sit in a cell.
    static QRect buttonRect(const QRect &cell);
    static QRect outlineBoxRect(const QRect &cell, int level);

signals:
    void editorChanged();
    void listChosen();
    void buttonClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FlexGrid *m_grid;
    mutable bool m_loading = false;
};

} // namespace torvex::ui
