/*
 * Declares a sheet that handles the widgets and the closing, while a shared controller holds the
 * place and each section its own way of choosing one. Callbacks arrive from two sides: sections
 * report through canCommitOfSectionDidChange, and the controller through the delegate interface,
 * which also carries its questions. Most widgets are held in guarded pointers, so their accessors
 * return null before the content is built and after Qt has deleted it.
 */
#pragma once

#include "EditEventPlaceSheetBaseSection.h"

#include "core/places/EditEventPlaceController.h"
#include "panes/BaseSheet.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <memory>

class EditEventPlaceSheetTopContainer;

// Sets, changes or removes an event's place: look a new place up, choose an existing one, or
// type its name parts, one way at a time under a segmented control (the last one used is
// remembered). The controller decides and writes; the sheet stays open when a commit does not
// go through.
class EditEventPlaceSheet : public BaseSheet, public EditEventPlaceControllerUIDelegate
{
    Q_OBJECT
public:
    // Holds an index into sections(), which is checked against the list when it is read.
    static inline const QString LastSelectedFrontSectionIndexDefaultsKey =
        QStringLiteral("EditEventPlaceSheet_LastSelectedFrontSectionIndex");
    static constexpr int SegmentedControlHeight = 26;

    explicit EditEventPlaceSheet(std::shared_ptr<EditEventPlaceController> controller, QObject *parent = nullptr);
    ~EditEventPlaceSheet() override;

    QString nibName() const override { return QStringLiteral("EditEventPlaceSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(800, 500); }
    QSize maxSheetSize() const override { return QSize(1200, 3000); }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const override;

    EditEventPlaceController *editEventPlaceController() const { return m_controller.get(); }
    const QList<EditEventPlaceSheetBaseSection *> &sections() const { return m_sections; }
    EditEventPlaceSheetBaseSection *frontSection() const { return m_frontSection; }
    QWidget *sectionsSegmentedControl() const { return m_segmentedControl; }
    QPushButton *assignButton() const { return m_assignButton; }
    QPushButton *removeAssignedPlaceButton() const { return m_removeButton; }
    QPushButton *onlyLookupCoordinateButton() const { return m_coordinateButton; }
    QPushButton *requestToEditPlaceButton() const { return m_editButton; }
    QLabel *explanationLabel() const { return m_explanationLabel; }

    // Also resets the controller to the originally assigned place, unless the section is already
    // in front. Null leaves the area empty and disables assigning.
    void setFrontSection(EditEventPlaceSheetBaseSection *section);
    void addNecessarySections();
    void layoutSegmentedControl();
    void updateBottomBarButtons();
    void canCommitOfSectionDidChange(EditEventPlaceSheetBaseSection *section);
    // The width of a segmented control of that minimum width in a superview of that width.
    static int segmentedControlWidth(int minimumWidth, int superviewWidth);

    void assign();
    void removeAssignedPlace();
    void onlyLookupCoordinate();
    void requestToEditPlace();
    void cancel();
    // An index outside the list is ignored.
    void sectionSegmentedControlDidChange(int index);

    void editEventPlaceControllerDidChangePlaceNameComponentsAndCoordinatesAndCanCommitToDisplay(
        EditEventPlaceController *controller) override;
    // The handler receives an index into choices, not the answer code of the question.
    void editEventPlaceControllerWantsToAskQuestion(EditEventPlaceController *controller, const QString &title,
                                                    const QString &informative, const QStringList &choices,
                                                    std::function<void(int)> completionHandler) override;
    // Repeated calls do nothing; the destructor relies on that.
    void teardown() override;

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;
    void sheetDidAppear() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateSegmentedControlForChangedSections();
    void updateSegmentedControlForChangedSelection();

    std::shared_ptr<EditEventPlaceController> m_controller;
    // Plain pointers: a section has a parent while it is in front, and teardown deletes those
    // without one.
    QList<EditEventPlaceSheetBaseSection *> m_sections;
    // Guarded because the front section can be deleted together with its container.
    QPointer<EditEventPlaceSheetBaseSection> m_frontSection;
    QPointer<EditEventPlaceSheetTopContainer> m_topContainerView;
    QPointer<QLabel> m_explanationLabel;
    QPointer<QWidget> m_frontSectionContainerView;
    QPointer<QWidget> m_segmentedControl;
    // A child of the sheet, null until loadNibNamed has run.
    QButtonGroup *m_segments = nullptr;
    QPointer<QPushButton> m_assignButton;
    QPointer<QPushButton> m_removeButton;
    QPointer<QPushButton> m_coordinateButton;
    QPointer<QPushButton> m_editButton;
    bool m_tornDown = false;
};
