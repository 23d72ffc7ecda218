#pragma once

#include "core/dates/DatePickerController.h"
#include "corewidgets/MonthCalendarView.h"
#include "panes/BaseSheet.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class DatePickerSheet;
class DatePickerSheetPrefixesAndSuffixesControl;
class ExternalViewWidget;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class DatePickerSheetDelegate
{
public:
    virtual ~DatePickerSheetDelegate() = default;
    // OK was pressed and the resulting text differs from the text the sheet was opened with.
    virtual void datePickerSheetDidCommitDateString(DatePickerSheet *sheet, const QString &string) = 0;
    // Whether to leave out the range page; asked only when the text is not a range itself.
    virtual bool datePickerSheetShouldHideRangeSelectionIfAppropriate(DatePickerSheet *sheet)
    {
        Q_UNUSED(sheet)
        return false;
    }
};

// The base of the picker's pages. A page edits the first date, or with shouldAssignToSecondaryDate
// the second date of a range; pages shown in a popover keep the sheet alive.
class DatePickerSheetBaseContentView : public QWidget, public DatePickerControllerDelegate
{
    Q_OBJECT
public:
    DatePickerSheetBaseContentView(DatePickerSheet *datePickerSheet,
                                   bool andShouldAssignToSecondaryDate,
                                   bool andShouldRetainDatePickerSheet,
                                   bool andWillBeOpenedInPopover);
    ~DatePickerSheetBaseContentView() override;

    virtual QString title() const { return QString(); }
    virtual int proposedDateComponentsStyleToCommit() const { return 0; }
    virtual void commitDateToDatePickerController() {}
    virtual QWidget *viewToMakeFirstResponderWhenBecomingVisibile() const { return nullptr; }
    QColor customTintColor() const;
    virtual void teardown();

    DatePickerSheet *datePickerSheet() const { return m_sheet; }
    bool shouldAssignToSecondaryDate() const { return m_secondary; }
    bool willBeOpenedInPopover() const { return m_inPopover; }
    bool retainsDatePickerSheet() const { return bool(m_retainedSheet); }

protected:
    DatePickerController *controller() const;
    // The date the page shows first (for the second date, see each page).
    DatePickerDateComponents initialDate() const;
    void addPrefixAndSuffixControl(QWidget *container);
    QLabel *makeExplanation(const QString &key);

    QPointer<DatePickerSheet> m_sheet;
    std::shared_ptr<BaseSheet> m_retainedSheet;
    bool m_secondary = false;
    bool m_inPopover = false;
    DatePickerSheetPrefixesAndSuffixesControl *m_prefixAndSuffixControl = nullptr;
    bool m_tornDown = false;
};

class DatePickerSheetDayMonthYearContentView : public DatePickerSheetBaseContentView,
                                               public MonthCalendarViewDelegate
{
    Q_OBJECT
public:
    DatePickerSheetDayMonthYearContentView(DatePickerSheet *sheet, bool secondary, bool retain,
                                           bool inPopover);
    QString title() const override;
    int proposedDateComponentsStyleToCommit() const override { return 0; }
    void commitDateToDatePickerController() override;
    QWidget *viewToMakeFirstResponderWhenBecomingVisibile() const override;
    void teardown() override;
    MonthCalendarView *monthCalendarView() const { return m_monthCalendarView; }

    void monthCalendarViewDidChangeSelectedDate(MonthCalendarView *view,
                                                const DatePickerDateComponents &date) override;
    void datePickerControllerDidChangeAlteredDate(DatePickerController *controller,
                                                  const DatePickerDateComponents &date) override;

private:
    MonthCalendarView *m_monthCalendarView = nullptr;
    bool m_isCurrentlyAssigningSelectedDateToMonthCalendarView = false;
};

// The month-year page (withMonth) and the year page share their controls.
class DatePickerSheetMonthYearContentView : public DatePickerSheetBaseContentView
{
    Q_OBJECT
public:
    DatePickerSheetMonthYearContentView(DatePickerSheet *sheet, bool secondary, bool retain,
                                        bool inPopover);
    QString title() const override;
    int proposedDateComponentsStyleToCommit() const override { return m_withMonth ? 1 : 2; }
    void commitDateToDatePickerController() override;
    QWidget *viewToMakeFirstResponderWhenBecomingVisibile() const override;
    void datePickerControllerDidChangeAlteredDate(DatePickerController *controller,
                                                  const DatePickerDateComponents &date) override;
    void updateControlsFromControllerWithDate(const DatePickerDateComponents &date);

    QComboBox *monthPopupButton() const { return m_monthPopup; }
    QLineEdit *yearTextField() const { return m_yearField; }
    QComboBox *eraPopupButton() const { return m_eraPopup; }

protected:
    DatePickerSheetMonthYearContentView(DatePickerSheet *sheet, bool secondary, bool retain,
                                        bool inPopover, bool withMonth);

private:
    void build();

    bool m_withMonth = true;
    QComboBox *m_monthPopup = nullptr;
    QLineEdit *m_yearField = nullptr;
    QComboBox *m_eraPopup = nullptr;
    bool m_updating = false;
};

class DatePickerSheetYearContentView : public DatePickerSheetMonthYearContentView
{
    Q_OBJECT
public:
    DatePickerSheetYearContentView(DatePickerSheet *sheet, bool secondary, bool retain,
                                   bool inPopover);
    QString title() const override;
};

class DatePickerSheetRangeContentView : public DatePickerSheetBaseContentView
{
    Q_OBJECT
public:
    DatePickerSheetRangeContentView(DatePickerSheet *sheet, bool secondary, bool retain,
                                    bool inPopover);
    QString title() const override;
    int proposedDateComponentsStyleToCommit() const override { return 3; }
    void teardown() override;

    void updateForChangedDates();
    // Opens a page of the kind (0 day-month-year, 1 month-year, 2 year) for a date in a popover
    // at the view, and commits its initial date at once. Answers the page, or null.
    DatePickerSheetBaseContentView *openExternalViewWidgetForContentViewClassTag(int tag,
                                                                                QWidget *forView,
                                                                                bool forSecondaryDate);
    void updateSelectedPrefixAndSeparatorsInPopups();
    static int findIndexOfItemWithCaseInsensitiveRepresentedObject(const QString &word,
                                                                  QComboBox *inPopup);

    void datePickerControllerDidChangeAlteredDate(DatePickerController *controller,
                                                  const DatePickerDateComponents &date) override;
    void datePickerControllerDidChangeDatePrefixSuffixOrRangeSettings(
        DatePickerController *controller) override;

    QLabel *firstDateLabel() const { return m_firstDateLabel; }
    QLabel *secondDateLabel() const { return m_secondDateLabel; }
    QComboBox *dateRangePrefixPopupButton() const { return m_prefixPopup; }
    QComboBox *dateRangeSeparatorPopupButton() const { return m_separatorPopup; }
    QToolButton *firstDateButton() const { return m_firstButton; }
    QToolButton *secondDateButton() const { return m_secondButton; }
    DatePickerSheetBaseContentView *popoverPage() const { return m_popoverPage; }

private:
    void updatePopupButton(QComboBox *popup, bool isSeparators);

    QLabel *m_firstDateLabel = nullptr;
    QLabel *m_secondDateLabel = nullptr;
    QComboBox *m_prefixPopup = nullptr;
    QComboBox *m_separatorPopup = nullptr;
    QToolButton *m_firstButton = nullptr;
    QToolButton *m_secondButton = nullptr;
    QPointer<DatePickerSheetBaseContentView> m_popoverPage;
    std::shared_ptr<ExternalViewWidget> m_popover;
};

// The modal sheet the date field's calendar button opens: a full day on a month calendar, a
// month and year, a year, or a range of two such dates, each with qualifying words. The date
// logic is the core's DatePickerController; on OK the resulting text goes to the delegate when
// it differs from the text the sheet was opened with.
class DatePickerSheet : public BaseSheet, public DatePickerControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int ContentWidth = 340;
    static constexpr int ContentHeight = 300;

    DatePickerSheet(const QString &dateString, DatePickerSheetDelegate *andDelegate);
    ~DatePickerSheet() override;
    void teardown() override;

    DatePickerController *datePickerController() const { return m_controller.get(); }
    std::vector<DatePickerSheetBaseContentView *> contentViews() const;
    DatePickerSheetBaseContentView *frontContentView() const { return m_frontContentView; }
    void setFrontContentView(DatePickerSheetBaseContentView *view);
    void selectSuitableContentViewForOriginalDate();
    void commit();
    void contentViewsSegmentedControlDidChange(int tag);

    QWidget *contentViewsSegmentedControl() const { return m_segmentedControl; }
    QWidget *contentViewContainerView() const { return m_contentContainer; }
    QPushButton *okButton() const { return m_okButton; }
    QButtonGroup *segments() const { return m_segments; }
    // The segmented control's fitting width, before the widening by 32 points a segment.
    int segmentedControlFittingWidth() const { return m_segmentedFittingWidth; }

    QString nibName() const override { return QStringLiteral("DatePickerSheet"); }
    QString titleForHeader() const override;

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;
    void sheetWillClose() override;

private:
    void buildSegments();
    int contentWidth() const;

    std::unique_ptr<DatePickerController> m_controller;
    DatePickerSheetDelegate *m_delegate = nullptr;
    // Pages live in the sheet's window while in front, so the window may take them along.
    std::vector<QPointer<DatePickerSheetBaseContentView>> m_contentViews;
    QPointer<DatePickerSheetBaseContentView> m_frontContentView;
    QWidget *m_segmentedContainer = nullptr;
    QWidget *m_segmentedControl = nullptr;
    QButtonGroup *m_segments = nullptr;
    QWidget *m_contentContainer = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    int m_segmentedFittingWidth = 0;
    bool m_tornDown = false;
};
