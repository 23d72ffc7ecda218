#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchMemory.h"

#include <QByteArray>

class BaseObject;
class BaseMedia;
class CoreDataPackageController;
class FamilySearchMemoryHandler;
class MediaRelation;
class Person;

class FamilySearchMemoryHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    // Before the first upload: the completion gets whether the user accepted the agreement.
    virtual void familySearchHandlerWantsUserToReviewMemoriesAggreement(FamilySearchBaseHandler *handler,
                                                                        std::function<void(bool accepted)> completionHandler) = 0;
};

// One memory: its fields, saving them on the service, downloading it into the person's media,
// deleting it (after asking); or a local picture of the person to upload as a new memory
// (after the user accepted the content-submission agreement once).
class FamilySearchMemoryHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    static constexpr qint64 MaximumUploadBytes = 15 * 1024 * 1024;

    explicit FamilySearchMemoryHandler(FamilySearchDocumentManager *documentManager);

    void setFamilySearchMemoryID(const QString &memoryID) { m_memoryID = memoryID; }
    QString familySearchMemoryID() const { return m_memoryID; }
    void setFamilySearchPersonIDForMemory(const QString &personID) { m_personID = personID; }
    void setAlrMediaContainer(Person *person);
    Person *alrMediaContainer() const;
    void setAlrMediaRelation(MediaRelation *relation);
    MediaRelation *alrMediaRelation() const;

    void start() override;
    void stop() override;

    QString titleToDisplayAndSave() const { return m_title; }
    void setTitleToDisplayAndSave(const QString &title) { m_title = title; }
    QString dateToDisplayAndSave() const { return m_date; }
    void setDateToDisplayAndSave(const QString &date) { m_date = date; }
    QString descriptionToDisplayAndSave() const { return m_description; }
    void setDescriptionToDisplayAndSave(const QString &description) { m_description = description; }
    const FamilySearchMemory &memory() const { return m_memory; }

    bool isEditable() const;
    bool descriptionIsEditable() const { return true; }
    bool dateIsEditable() const { return true; }
    bool isUploadable() const;
    bool isSaveableOnFamilySearch() const;
    bool isDownloadable() const;
    bool isDeletable() const;

    void uploadLocalMediaToFamilySearchWithCompletionHandler(std::function<void(bool success)> completionHandler);
    void updateFamilySearchMemoryOnFamilySearchWithCompletionHandler(std::function<void()> completionHandler);
    void downloadFamilySearchMemoryIntoLocalALRDatabaseWithCompletionHandler(
        std::function<void(const QString &message, const QString &informative)> completionHandler);
    void deleteFamilySearchMemoryOnFamilySearchWithCompletionHandler(std::function<void(bool success)> completionHandler);

    // Adds downloaded memory content to the person's media, the file copied into the package's
    // media folder; null with the error when it cannot. The caller groups the undo step.
    static BaseMedia *addDownloadedMemoryToPerson(CoreDataPackageController *packageController, Person *person,
                                                  const FamilySearchMemory &memory, const QByteArray &data,
                                                  QString *failure);

private:
    void load();
    void upload(std::function<void(bool)> completionHandler);
    void applyMemory(const FamilySearchMemory &memory);

    QString m_memoryID;
    QString m_personID;
    BaseObject *m_container = nullptr;
    BaseObject *m_relation = nullptr;
    FamilySearchMemory m_memory;
    bool m_loaded = false;
    QString m_title;
    QString m_date;
    QString m_description;
    quint64 m_generation = 0;
};
