/*
 * Declares the table view for one citation mode, which is a widget and a controller delegate at
 * once. A changed template or changed key relations both end in reload(), while the other delegate
 * calls do nothing here. The two subclasses add no behaviour, since the base takes the kind from
 * the sheet.
 */
#pragma once

#include "core/edit/EditTemplatesController.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

class EditTemplatesSheetBase;
class TemplateKeyRelationsModel;
class TemplateKeyTableView;

// One citation mode of the selected template: its keys in the mode's order with the include
// check box, font (sources), separator and brackets, reordered by dragging from the first or the
// third column, and the sample citation as the core writes it.
class EditTemplatesSheetCitationsViewBase : public QWidget, public EditTemplatesControllerDelegate
{
    Q_OBJECT
public:
    ~EditTemplatesSheetCitationsViewBase() override;

    int citationsMode() const { return m_mode; }
    TemplateKeyTableView *tableView() const { return m_table; }
    TemplateKeyRelationsModel *tableModel() const { return m_model; }
    QLabel *citationSampleLabel() const { return m_sample; }
    // In table order, as a reference into the model: copy it before anything that may lead to
    // reload().
    const QList<BaseTemplateKeyRelation *> &templateKeyRelations() const;

    void reload();
    void updateCitationSample();
    // May be called before destruction and more than once; later calls return at once. Afterwards
    // the table is empty and edits reach no controller.
    void teardown();

    void editTemplatesControllerDidUpdateTemplatesToDisplay(EditTemplatesController *) override {}
    void editTemplatesControllerDidChangeSelectedTemplate(EditTemplatesController *, BaseTemplate *) override
    {
        reload();
    }
    void editTemplatesControllerDidUpdateTemplateKeyRelationsToDisplay(EditTemplatesController *) override
    {
        reload();
    }
    // A key selected elsewhere in the sheet does not move the selection in this table.
    void editTemplatesControllerDidChangeSelectedTemplateKeyRelation(EditTemplatesController *,
                                                                     BaseTemplateKeyRelation *) override
    {
    }
    bool editTemplatesControllerWantsToAskQuestion(EditTemplatesController *, const Question &,
                                                   std::function<void(int)>) override
    {
        return false; // the sheet asks
    }

protected:
    EditTemplatesSheetCitationsViewBase(QWidget *superview, EditTemplatesSheetBase *sheet, int mode);

private:
    EditTemplatesController *controller() const;

    // Not owned; becomes null if the sheet is destroyed first.
    QPointer<EditTemplatesSheetBase> m_sheet;
    int m_mode = 0;
    // A copy, so the kind is still known after teardown() has cleared the sheet.
    TemplateKind m_kind;
    QPointer<TemplateKeyTableView> m_table;
    QPointer<TemplateKeyRelationsModel> m_model;
    QPointer<QLabel> m_sample;
    bool m_tornDown = false;
};

// Belongs with a sheet of kind Source, since the columns follow sheet->kind() and not this class.
class EditSourceTemplatesSheetCitationsView : public EditTemplatesSheetCitationsViewBase
{
    Q_OBJECT
public:
    EditSourceTemplatesSheetCitationsView(QWidget *superview, EditTemplatesSheetBase *sheet, int mode)
        : EditTemplatesSheetCitationsViewBase(superview, sheet, mode)
    {
    }
};

class EditPlaceTemplatesSheetCitationsView : public EditTemplatesSheetCitationsViewBase
{
    Q_OBJECT
public:
    EditPlaceTemplatesSheetCitationsView(QWidget *superview, EditTemplatesSheetBase *sheet, int mode)
        : EditTemplatesSheetCitationsViewBase(superview, sheet, mode)
    {
    }
};
