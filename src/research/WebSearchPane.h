#pragma once

#include "lists/inspector/SegmentedInspectorViewSelectionDelegateProtocol.h"
#include "panes/BaseFunctionPaneController.h"

class Person;
class SectionedPersonListSubViewController;
class WebSearchPane_SearchParameters;
class WebSearchPane_WebView;

// Looks a person of the tree up on outside genealogy sites: the search form on the top left,
// the page below it and the person list on the right, whose choice fills the form. Text
// selected on the page can be written into the chosen person from the page's context menu.
// The description keeps the person ("personObject") and the last page ("lastUsedURL",
// "lastUsedPostData"), so going back to the pane shows that page again.
class WebSearchPane : public BaseFunctionPaneController, public SegmentedInspectorViewSelectionDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString PersonObjectKey = QStringLiteral("personObject");
    static inline const QString LastUsedURLKey = QStringLiteral("lastUsedURL");
    static inline const QString LastUsedPostDataKey = QStringLiteral("lastUsedPostData");
    static inline const QString SearchParametersName = QStringLiteral("WebSearchPane_SearchParameters");
    static inline const QString WebViewName = QStringLiteral("WebSearchPane_WebView");
    static inline const QString PersonListName = QStringLiteral("SectionedPersonListSubViewController");
    static inline const QString PersonSplitterIdentifier = QStringLiteral("personSplitter");
    static inline const QString ParametersSplitterIdentifier = QStringLiteral("parametersSplitter");
    static constexpr int PersonListWidth = 260;
    static constexpr int MaximumPersonSplitterOffset = 70;
    static constexpr int ParametersSplitterPosition = 170;

    explicit WebSearchPane(const FunctionPaneDescriptionPtr &description);
    ~WebSearchPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static bool displayLoadingScreenPriorToOpen() { return false; }
    int pathPaneBackgroundMode() const override { return 1000; }

    bool manuallyCreateContentView() override;
    QStringList subViewControllerClassNames() const override;
    static QStringList searchEngineClassNames();

    SectionedPersonListSubViewController *sectionedPersonList() const;
    WebSearchPane_SearchParameters *searchParameters() const;
    WebSearchPane_WebView *webView() const;

    // The person list.
    std::optional<ObjectList> objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *inspector) override;
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector, const ObjectList &objects) override;
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override
    {
        return false;
    }
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override { return false; }
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override { return isReadOnlyForWriting(); }
    // The document's read-only mode, or a tree that cannot be written.
    bool isReadOnlyForWriting() const;

    // Layout.
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                           const QRect &bounds, FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    int personSplitterPosition(const QRect &bounds) const;

    void pathPaneContainerControllerDidFinishAddingPane() override;

private:
    bool isPersonListShown() const;
};
