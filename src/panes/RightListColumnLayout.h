#pragma once

#include <QRect>
#include <QString>

class BaseFunctionPaneController;
class FunctionPaneContainerViewSplitterView;

// The layout of a pane with a main column and a list column at the right: the list is a fixed
// width wide plus the offset of the splitter between them, which the user drags within a range
// and the splitter keeps (in the user defaults, per pane class and splitter).
struct RightListColumnLayout
{
    QString splitterIdentifier;
    QString mainColumnClassName;
    QString listColumnClassName;
    int listWidth = 260;
    int minimumOffset = 0;
    int maximumOffset = 0;

    int limitedOffset(int offset) const;
    // The splitter's offset, or the stored one while the pane has no splitter yet.
    int storedOffset(const BaseFunctionPaneController *pane) const;
    // The column's rectangle (empty for a column of neither name).
    QRect rectOfColumn(const QString &columnClassName, const QRect &bounds, int offset) const;
    // A new splitter along the list column's left edge, ending the bars there.
    FunctionPaneContainerViewSplitterView *makeSplitter(BaseFunctionPaneController *pane) const;
    // -1 for another splitter.
    int positionOfSplitter(const FunctionPaneContainerViewSplitterView *splitter, const QRect &bounds) const;
    void splitterDragged(FunctionPaneContainerViewSplitterView *splitter, int delta) const;
};
