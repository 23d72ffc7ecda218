#pragma once

#include "core/places/EditEventPlaceController.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class EditEventPlaceSheet;

// One way of choosing an event's place in the event place sheet; it builds its content the
// first time it comes to the front and keeps it while the sheet lives.
class EditEventPlaceSheetBaseSection : public QWidget, public EditEventPlaceControllerUIDelegate
{
    Q_OBJECT
public:
    explicit EditEventPlaceSheetBaseSection(EditEventPlaceSheet *sheet, QWidget *parent = nullptr);
    ~EditEventPlaceSheetBaseSection() override;

    EditEventPlaceSheet *editEventPlaceSheet() const { return m_sheet; }
    EditEventPlaceController *editEventPlaceController() const;

    virtual QString localizedTitle() const { return QStringLiteral("NO TITLE"); }
    virtual void willBeAddedAsFrontView() {}
    virtual void didAddAsFrontView() {}
    virtual bool canCommit() const { return false; }
    // The handler gets failedOrCancelled.
    virtual void commitWithCompletionHandler(std::function<void(bool failedOrCancelled)> completionHandler)
    {
        Q_UNUSED(completionHandler)
    }
    void editEventPlaceControllerDidChangePlaceNameComponentsAndCoordinatesAndCanCommitToDisplay(
        EditEventPlaceController *controller) override
    {
        Q_UNUSED(controller)
    }
    void editEventPlaceControllerWantsToAskQuestion(EditEventPlaceController *controller, const QString &title,
                                                    const QString &informative, const QStringList &choices,
                                                    std::function<void(int)> completionHandler) override
    {
        Q_UNUSED(controller)
        Q_UNUSED(title)
        Q_UNUSED(informative)
        Q_UNUSED(choices)
        Q_UNUSED(completionHandler)
    }
    virtual void teardown();

protected:
    void canCommitDidChange();
    bool isTornDown() const { return m_tornDown; }

private:
    // The sheet owns the section and tears it down first.
    EditEventPlaceSheet *m_sheet = nullptr;
    bool m_tornDown = false;
};
