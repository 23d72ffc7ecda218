#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>

class EditFiltersController;
class EditSubFilterView;
class QueryObjectsControllerBaseFilter;
class QueryObjectsControllerFilterComponent;

// The common base of the views that show and edit one component of a leaf filter. A component
// view writes a new value into the filter's selection under its key and then tells the
// editor's controller (changedFilter), which reports the modification.
class EditFilterBaseComponentView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Margin = 4;
    // Typed values are written this long after the last keystroke.
    static constexpr int CommitDelayMilliseconds = 500;

    EditFilterBaseComponentView(EditSubFilterView *filterView,
                                const QueryObjectsControllerFilterComponent *component,
                                const QString &componentKey);
    ~EditFilterBaseComponentView() override;
    virtual void teardown();

    EditSubFilterView *filterView() const;
    QString filterComponentKey() const { return m_filterComponentKey; }
    QueryObjectsControllerBaseFilter *filter() const;
    EditFiltersController *editFiltersController() const;

    virtual void updateViewAppearance();
    // Measures (setFrames false) or lays out the view's contents within the width.
    virtual QSize layoutSubViewsAndReturnSizeForWidth(int width, bool setFrames, bool animated);
    // Refreshes what the view shows from the filter (run by every update pass of the editor).
    virtual void updateComponentView() {}
    virtual void updateKeyViewLoopWithFirstKeyView(QWidget **firstKeyView, QWidget **lastKeyView);

    // The colour of the component's text and icons: the tint of the window.
    QColor componentViewTintColor() const;
    QColor componentBackgroundColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Writes the value into the selection (an invalid value removes the key) and tells the
    // controller.
    void writeSelectionValue(const QVariant &value);
    // Links a field into the key-view loop.
    static void linkKeyView(QWidget *field, QWidget **firstKeyView, QWidget **lastKeyView);
    // Keeps the value and writes it once no further change came for 0.5 s.
    void scheduleCommitOfValue(const QVariant &value);
    // The size of a typed field's component: at least the smallest content width (and the
    // field's fitting width plus the extra width), at most width - 8, plus the margins; with
    // setFrames the field is placed at the margin.
    QSize layoutField(QWidget *field, const QSize &fittingSize, int smallestContentWidth,
                      int extraWidth, int width, bool setFrames);
    bool isTornDown() const { return m_tornDown; }
    QTimer *debounceTimer() { return &m_debounceTimer; }

private:
    QPointer<EditSubFilterView> m_filterView;
    QString m_filterComponentKey;
    QTimer m_debounceTimer;
    QVariant m_pendingValue;
    bool m_tornDown = false;
};
