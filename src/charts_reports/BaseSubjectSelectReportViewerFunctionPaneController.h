#pragma once

#include "charts_reports/BaseReportViewerFunctionPaneController.h"
#include "lists/inspector/SegmentedInspectorViewSelectionDelegateProtocol.h"

class FunctionPaneContainerViewSplitterView;
class SectionedListSubViewController;

// What tells the person, family and story report bases apart.
struct ReportSubjectKind
{
    QString listColumnClassName;   // the list at the right of the report
    QString splitterIdentifier;    // the splitter between report and list
    QString subjectAttribute;      // where the description keeps the subject
    QString entityName;            // the subject's entity
    QString configurationKey;      // where the builder's option set names the subject
    QString handoffKey;            // the subject's unique ID in hand-over information
};

// The common design of the report panes whose report is about one person, family or story
// chosen in a list column at their right: the subject goes into the builder's option set (which
// rebuilds the report), into the description (history and window titles follow it) and into
// the pane's title. Until the list column is part of the program the pane shows the report of
// the first subject it finds.
class BaseSubjectSelectReportViewerFunctionPaneController : public BaseReportViewerFunctionPaneController,
                                                            public SegmentedInspectorViewSelectionDelegateProtocol
{
    Q_OBJECT
public:
    static constexpr int ListDefaultOffsetFromRight = 260;
    static constexpr int MinimumSplitterOffset = -200;
    static constexpr int MaximumSplitterOffset = 70;

    BaseSubjectSelectReportViewerFunctionPaneController(const FunctionPaneDescriptionPtr &description,
                                                        ReportSubjectKind kind);

    const ReportSubjectKind &subjectKind() const { return m_kind; }
    // The title: the report's name, then the name of the subject the description holds.
    static QString displayNameForReportBuilderAndSubject(const QString &builderClassName,
                                                         const FunctionPaneDescription &description,
                                                         const ReportSubjectKind &kind);
    // The text the title shows for a subject.
    static QString titleSuffixForSubject(const BaseObject *subject, const QString &entityName);

    QStringList subViewControllerClassNames() const override;
    SectionedListSubViewController *listColumn() const;
    bool isListColumnShown() const;
    BaseObject *selectedSubject() const;

    // Selects the subject in the list (which reports back like a user's choice), or takes it
    // at once when there is no list.
    void selectSubject(BaseObject *subject);
    ObjectList objectsToSelectInitially() const;
    void didSelectObjects(const ObjectList &objects);

    // The list column's questions.
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override
    {
        return false;
    }
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override { return false; }
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override
    {
        return isInReadOnlyMode();
    }
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *, const ObjectList &objects) override
    {
        didSelectObjects(objects);
    }
    std::optional<ObjectList> objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *) override
    {
        return objectsToSelectInitially();
    }
    QVariant auxiliaryInformationForKey(const QString &key, SegmentedInspectorView *inspector) override;
    void setAuxiliaryInformation(const QVariant &value, const QString &key,
                                 SegmentedInspectorView *inspector) override;

    // The subject a new pane starts with when the description names none (or a deleted one).
    virtual BaseObject *fallbackSubject() const = 0;
    // Whether the builder's option set takes this kind of subject.
    bool builderConfigurationTakesSubject() const;
    // The subject the option set names, if any.
    BaseObject *subjectOfBuilderConfiguration() const;

    bool canUpdateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) const override;
    void updateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) override;
    void pathPaneContainerControllerDidFinishAddingPane() override;

    // Hand-over information.
    QVariantMap handoffUserInformation() const;
    void updateWithHandoffUserInformation(const QVariantMap &information);

    // Layout of the report and list columns.
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                  const QRect &bounds, FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                           int &maximumRay, const QRect &bounds,
                           FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;

    void teardown() override;

protected:
    BaseObject *subjectFromDescription(const FunctionPaneDescription &description) const;

private:
    ReportSubjectKind m_kind;
    QPointer<FunctionPaneContainerViewSplitterView> m_splitter;
    bool m_isCurrentlyUpdatingFunctionPaneDescription = false;
    BaseObject *m_subjectWithoutList = nullptr;
};

// Person-select layout of columns and splitter rules for one kind of subject: shared by the
// report panes above and the person analysis list report's type column.
namespace ReportColumnLayout {
// The report column and the column at its right, split at the splitter's position.
QRect rectForColumn(bool isReportColumn, bool otherColumnHidden, int otherColumnCurrentWidth,
                    int position, const QRect &bounds);
int splitterPosition(const QRect &bounds, int offset);
int clampedOffset(int offset);
// The splitter left of the column at the right, which also sets the bars' right margin.
FunctionPaneContainerViewSplitterView *newSplitter(const QString &identifier,
                                                   BaseFunctionPaneController *pane,
                                                   BaseFunctionPaneContainerSubViewController *column);
} // namespace ReportColumnLayout

class BasePersonSelectReportViewerFunctionPaneController
    : public BaseSubjectSelectReportViewerFunctionPaneController
{
    Q_OBJECT
public:
    static ReportSubjectKind personKind();
    explicit BasePersonSelectReportViewerFunctionPaneController(const FunctionPaneDescriptionPtr &description);
    static QString displayNameForReportBuilderAndDescription(const QString &builderClassName,
                                                             const FunctionPaneDescription &description)
    {
        return displayNameForReportBuilderAndSubject(builderClassName, description, personKind());
    }
    BaseObject *fallbackSubject() const override;
    BaseObject *selectedPerson() const { return selectedSubject(); }
    void setSelectedPerson(BaseObject *person) { selectSubject(person); }
};

class BaseFamilySelectReportViewerFunctionPaneController
    : public BaseSubjectSelectReportViewerFunctionPaneController
{
    Q_OBJECT
public:
    static ReportSubjectKind familyKind();
    explicit BaseFamilySelectReportViewerFunctionPaneController(const FunctionPaneDescriptionPtr &description);
    static QString displayNameForReportBuilderAndDescription(const QString &builderClassName,
                                                             const FunctionPaneDescription &description)
    {
        return displayNameForReportBuilderAndSubject(builderClassName, description, familyKind());
    }
    BaseObject *fallbackSubject() const override;
    BaseObject *selectedFamily() const { return selectedSubject(); }
    void setSelectedFamily(BaseObject *family) { selectSubject(family); }
};

class BaseStorySelectReportViewerFunctionPaneController
    : public BaseSubjectSelectReportViewerFunctionPaneController
{
    Q_OBJECT
public:
    static ReportSubjectKind storyKind();
    explicit BaseStorySelectReportViewerFunctionPaneController(const FunctionPaneDescriptionPtr &description);
    static QString displayNameForReportBuilderAndDescription(const QString &builderClassName,
                                                             const FunctionPaneDescription &description)
    {
        return displayNameForReportBuilderAndSubject(builderClassName, description, storyKind());
    }
    BaseObject *fallbackSubject() const override;
    BaseObject *selectedStory() const { return selectedSubject(); }
    void setSelectedStory(BaseObject *story) { selectSubject(story); }
};

// The report column alone over the whole pane (list reports, today and status reports).
class BaseFullSizeReportViewerFunctionPaneController : public BaseReportViewerFunctionPaneController
{
    Q_OBJECT
public:
    using BaseReportViewerFunctionPaneController::BaseReportViewerFunctionPaneController;
    QStringList subViewControllerClassNames() const override { return {ReportColumnClassName}; }
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                  const QRect &bounds, FunctionPaneContainerView *view) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *, int &, int &, const QRect &,
                           FunctionPaneContainerView *) override
    {
        return -1;
    }
    QVariantMap handoffUserInformation() const { return {}; }
};

// The class answers of a concrete report pane over the core builder class `Builder`.
#define ALR_REPORT_PANE_ANSWERS(Base, Builder)                                                     \
public:                                                                                            \
    using Base::Base;                                                                              \
    static QString reportBuilderClass() { return QStringLiteral(#Builder); }                       \
    static QString displayNameWithDescription(const FunctionPaneDescription &description)          \
    {                                                                                              \
        return displayNameForReportBuilderAndDescription(reportBuilderClass(), description);      \
    }                                                                                              \
    static QImage displayIconWithDescription(const FunctionPaneDescription &)                      \
    {                                                                                              \
        return displayIconForReportBuilderClass(reportBuilderClass());                             \
    }                                                                                              \
    QString reportBuilderClassName() const override { return reportBuilderClass(); }
