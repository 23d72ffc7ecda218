#pragma once

#include "core/forms/FreeformControlsDescription.h"
#include "core/model/BaseObject.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <tuple>

class BaseEditController;
class BaseObject;
class FreeformControlsBaseControlDescription;
class FreeformControlsBaseMenuItem;
class FreeformControlsSectionDescription;

// Fills a form of an editor card: labels while viewing, fields while editing, each bound to a key
// of a model object and written as one undo step with its action name. Empty values show no
// label while viewing.
class EditFormBuilder
{
public:
    EditFormBuilder(BaseEditController *controller, FreeformControlsDescription *description,
                    bool editing);

    void beginSection(const QString &identifier);
    FreeformControlsSectionDescription *currentSection() const { return m_section; }
    FreeformControlsBaseControlDescription *addText(const QString &identifier, BaseObject *object,
                                                    const QString &key, const QString &title,
                                                    const QString &actionName);
    FreeformControlsBaseControlDescription *addLongText(const QString &identifier,
                                                        BaseObject *object, const QString &key,
                                                        const QString &title,
                                                        const QString &actionName);
    // Dates keep the text as typed (trimmed) with its sortable date; the GEDCOM grammar tells
    // whether it is valid. For events and person facts.
    FreeformControlsBaseControlDescription *addDate(const QString &identifier, BaseObject *event,
                                                    const QString &title,
                                                    const QString &actionName);
    // The event's place, shown by its name; assigning a place object (or none) sets it.
    FreeformControlsBaseControlDescription *addPlace(const QString &identifier, BaseObject *event,
                                                     const QString &title,
                                                     const QString &actionName);
    // A to-one key chosen from the objects (a pop-up while editing, the chosen object's
    // description while viewing); the first item chooses none.
    FreeformControlsBaseControlDescription *addObjectChoice(const QString &identifier, BaseObject *object,
                                                            const QString &key, const ObjectList &choices,
                                                            const QString &title, const QString &actionName);
    // One text per key of the template of a source or place, in the template's order, titled
    // with the key's name and bound to the key's value in the object. Each change is one undo
    // step named by the format filled with the key's name.
    void addTemplateKeyValues(BaseObject *object, const QString &actionNameFormat);
    // The objects whose changes reach those fields besides the object itself: its template, the
    // template's key relations and keys and a source's key values.
    static QSet<BaseObject *> templateKeyValuesObservedObjects(const BaseObject *object);
    // A fixed text.
    FreeformControlsBaseControlDescription *addLabel(const QString &identifier, const QString &text,
                                                     const QString &title = {});
    // The control is added as it is (buttons, pop-ups).
    void addControl(std::shared_ptr<FreeformControlsBaseControlDescription> control);

    // A bar with one button per (identifier, title, action); disabled on read-only databases.
    using BarButton = std::tuple<QString, QString, std::function<void()>>;
    static FreeformControlsDescriptionPtr barWithButtons(BaseEditController *controller,
                                                         const QList<BarButton> &buttons);
    // A bar with one button per (identifier, title, menu): a click on a button offers the
    // menu's choices.
    using BarMenuButton =
        std::tuple<QString, QString, std::function<std::vector<std::shared_ptr<FreeformControlsBaseMenuItem>>()>>;
    static FreeformControlsDescriptionPtr barWithMenuButtons(BaseEditController *controller,
                                                             const QList<BarMenuButton> &buttons);
    // A bar with the one control given (a label that opens a popover editor, ...).
    static FreeformControlsDescriptionPtr
    barWithControl(BaseEditController *controller,
                   std::shared_ptr<FreeformControlsBaseControlDescription> control);

    // Binds a control to a key of an object through the controller's undo steps.
    static void bind(BaseEditController *controller,
                     FreeformControlsBaseControlDescription *control, BaseObject *object,
                     const QString &key, const QString &actionName);

private:
    static FreeformControlsDescriptionPtr barWithControls(
        BaseEditController *controller,
        const std::vector<std::shared_ptr<FreeformControlsBaseControlDescription>> &controls);
    FreeformControlsBaseControlDescription *
    add(std::shared_ptr<FreeformControlsBaseControlDescription> control, const QString &title);
    std::shared_ptr<FreeformControlsBaseControlDescription> makeTextControl(const QString &identifier,
                                                                            bool longText) const;
    FreeformControlsBaseControlDescription *addTextOfKind(const QString &identifier,
                                                          BaseObject *object, const QString &key,
                                                          const QString &title,
                                                          const QString &actionName, bool longText);
    bool hideEmpty(FreeformControlsBaseControlDescription *control) const;

    BaseEditController *m_controller;
    FreeformControlsDescription *m_description;
    bool m_editing;
    FreeformControlsSectionDescription *m_section = nullptr;
};
