#pragma once

#include "core/edit/BaseEditController.h"

#include <memory>

class EditFamilySearchStatusLink;
class FamilySearchPersonStatusHandler;

// A FamilySearch person beside the interactive tree, one that has no local person. Nothing of
// it can be edited here: while the database is signed in to FamilySearch the editor shows the
// person's name, life dates and ID as the service has them, with a button to the person's
// status sheet; signed out it says that FamilySearch is not available.
class InteractiveTreeEditFamilySearchPersonController : public BaseEditController
{
    Q_OBJECT
public:
    InteractiveTreeEditFamilySearchPersonController(ManagedObjectContext *context,
                                                    CoreDataPackageController *packageController = nullptr,
                                                    QObject *parent = nullptr);
    ~InteractiveTreeEditFamilySearchPersonController() override;
    QString className() const override
    {
        return QStringLiteral("InteractiveTreeEditFamilySearchPersonController");
    }

    QString familySearchPersonID() const { return m_familySearchPersonID; }
    // Shows the FamilySearch person of the ID (read from the service while signed in).
    void setFamilySearchPersonID(const QString &familySearchPersonID);
    FamilySearchPersonStatusHandler *familySearchPersonStatusHandler() const;
    // Asks the editor's hosts for the person's status sheet.
    void showFamilySearchStatus();
    void teardown() override;

protected:
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &) override
    {
        return nullptr;
    }
    void displayPlaceholderForMissingRoot() override;
    QString placeholderTitle() const override;
    QString placeholderMessage() const override;
    QString placeholderButtonText() const override;
    QString placeholderIconName() const override { return QStringLiteral("FamilySearchMaskIcon"); }

private:
    std::unique_ptr<EditFamilySearchStatusLink> m_link;
    QString m_familySearchPersonID;
};
