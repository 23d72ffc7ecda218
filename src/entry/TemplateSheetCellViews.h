#pragma once

#include "core/model/Template.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPersistentModelIndex>
#include <QWidget>

#include <functional>

class QAbstractItemView;

// A table cell of the template sheets holding one control for the row's key relation (or key).
// The control shows what the table's model holds for the cell; what the user chooses goes back
// through the model, which hands it to the core as one undo step. The model names the row's
// object and the attribute the cell sets under the roles below.
class TemplateSheetCellView : public QWidget
{
    Q_OBJECT
public:
    // A cell's choices: a list of (tag, title) pairs.
    static constexpr int ChoicesRole = Qt::UserRole + 1;
    static constexpr int RepresentedObjectRole = Qt::UserRole + 2;
    static constexpr int RepresentedKeyRole = Qt::UserRole + 3;

    void setIndex(const QModelIndex &index);
    QModelIndex index() const { return m_index; }
    BaseObject *representedObject() const;
    // The row's object as a key relation or a key (null when it is the other).
    BaseTemplateKeyRelation *relation() const;
    BaseTemplateKey *key() const;
    QString representedKey() const;
    // Shows the model's value again.
    virtual void reload() = 0;
    // Whether the cell's row is selected in its table.
    bool isInSelectedRow() const;

protected:
    explicit TemplateSheetCellView(QWidget *parent);
    // Hands the value to the model; false when it refused.
    bool write(const QVariant &value, int role);
    bool m_reloading = false;

private:
    BaseObject *objectOfEither(const char *sourceEntity, const char *placeEntity) const;

    QPersistentModelIndex m_index;
};

class TemplateSheetCheckboxCellView : public TemplateSheetCellView
{
    Q_OBJECT
public:
    explicit TemplateSheetCheckboxCellView(QWidget *parent = nullptr);
    QCheckBox *checkbox() const { return m_checkbox; }
    void reload() override;
    // Stores the check box state; a refused value shows the stored one again.
    void checkboxChanged();

private:
    QCheckBox *m_checkbox;
};

class TemplateSheetPopupCellView : public TemplateSheetCellView
{
    Q_OBJECT
public:
    explicit TemplateSheetPopupCellView(QWidget *parent = nullptr);
    QComboBox *popupButton() const { return m_popup; }
    // Builds the cell's own menu from the model's choices and selects the stored value.
    void reload() override;
    // Stores the tag of the chosen item.
    void popupChanged();

private:
    QComboBox *m_popup;
};

// A row of the template list: the template's name, how many sources or places use it (with the
// default mark) and, for places, the flag of the template's country. It reads the list's row:
// name and flag from the first column, the count from the second.
class TemplateSheetTemplateCellView : public TemplateSheetCellView
{
    Q_OBJECT
public:
    explicit TemplateSheetTemplateCellView(QWidget *parent = nullptr);
    QLabel *textField() const { return m_name; }
    void reload() override;

protected:
    QLabel *assignedLabel() const { return m_assigned; }
    QLabel *flagLabel() const { return m_flag; }

private:
    QLabel *m_flag;
    QLabel *m_name;
    QLabel *m_assigned;
};

class EditSourceTemplatesSheetTemplateCellView : public TemplateSheetTemplateCellView
{
    Q_OBJECT
public:
    using TemplateSheetTemplateCellView::TemplateSheetTemplateCellView;
    QLabel *assignedSourcesLabel() const { return assignedLabel(); }
};

class EditPlaceTemplatesSheetTemplateCellView : public TemplateSheetTemplateCellView
{
    Q_OBJECT
public:
    using TemplateSheetTemplateCellView::TemplateSheetTemplateCellView;
    QLabel *assignedPlacesLabel() const { return assignedLabel(); }
    QLabel *flagImageView() const { return flagLabel(); }
};

namespace TemplateSheetCellViews {
using Factory = std::function<TemplateSheetCellView *()>;
// Which rows get a cell view: those whose cell takes a value (checkable or editable), or all.
enum class Rows { TakingValues, All };
// Gives the rows of the column a cell view made by the factory, again after every reset of the
// model; changed values and the selection show in the cells.
void install(QAbstractItemView *table, int column, Factory factory, Rows rows = Rows::TakingValues);
}

// The template sheets' key table: whether the relation's key is part of a source's title.
class EditSourceTemplatesSheetIncludeInTitleCellView : public TemplateSheetCheckboxCellView
{
    Q_OBJECT
public:
    using TemplateSheetCheckboxCellView::TemplateSheetCheckboxCellView;
    QCheckBox *includeInTitleCheckbox() const { return checkbox(); }
    BaseTemplateKeyRelation *sourceTemplateKeyRelation() const { return relation(); }
};

// Whether a key of the date type gives the source's display date.
class EditSourceTemplatesSheetDateForDisplayCellView : public TemplateSheetCheckboxCellView
{
    Q_OBJECT
public:
    using TemplateSheetCheckboxCellView::TemplateSheetCheckboxCellView;
    QCheckBox *dateForDisplayCheckbox() const { return checkbox(); }
    BaseTemplateKeyRelation *sourceTemplateKeyRelation() const { return relation(); }
};

// How a place template uses the key.
class EditPlaceTemplatesSheetRelationUsageCellView : public TemplateSheetPopupCellView
{
    Q_OBJECT
public:
    using TemplateSheetPopupCellView::TemplateSheetPopupCellView;
    QComboBox *relationUsagePopupButton() const { return popupButton(); }
    BaseTemplateKeyRelation *placeTemplateKeyRelation() const { return relation(); }
};

// The citation tables: a setting of one citation mode chosen from a pop-up (font, separator,
// brackets), stored under the mode's attribute.
class EditSourceTemplatesSheetCitationsViewPopupCellView : public TemplateSheetPopupCellView
{
    Q_OBJECT
public:
    using TemplateSheetPopupCellView::TemplateSheetPopupCellView;
    QComboBox *popup() const { return popupButton(); }
    BaseTemplateKeyRelation *sourceTemplateKeyRelation() const { return relation(); }
    QString keyInSourceTemplateKeyRelation() const { return representedKey(); }
};

class EditPlaceTemplatesSheetCitationsViewPopupCellView : public TemplateSheetPopupCellView
{
    Q_OBJECT
public:
    using TemplateSheetPopupCellView::TemplateSheetPopupCellView;
    QComboBox *popup() const { return popupButton(); }
    BaseTemplateKeyRelation *placeTemplateKeyRelation() const { return relation(); }
    QString keyInPlaceTemplateKeyRelation() const { return representedKey(); }
};

// Whether the key appears in citations of the mode.
class EditSourceTemplatesSheetCitationsViewIncludeInCitationCellView : public TemplateSheetCheckboxCellView
{
    Q_OBJECT
public:
    using TemplateSheetCheckboxCellView::TemplateSheetCheckboxCellView;
    QCheckBox *includeInCitationCheckbox() const { return checkbox(); }
    BaseTemplateKeyRelation *sourceTemplateKeyRelation() const { return relation(); }
    QString keyInSourceTemplateKeyRelation() const { return representedKey(); }
};

class EditPlaceTemplatesSheetCitationsViewIncludeInCitationCellView : public TemplateSheetCheckboxCellView
{
    Q_OBJECT
public:
    using TemplateSheetCheckboxCellView::TemplateSheetCheckboxCellView;
    QCheckBox *includeInCitationCheckbox() const { return checkbox(); }
    BaseTemplateKeyRelation *placeTemplateKeyRelation() const { return relation(); }
    QString keyInPlaceTemplateKeyRelation() const { return representedKey(); }
};

// The source key sheet: the key's type.
class EditSourceTemplateKeysSheetTypeCellView : public TemplateSheetPopupCellView
{
    Q_OBJECT
public:
    using TemplateSheetPopupCellView::TemplateSheetPopupCellView;
    QComboBox *typePopup() const { return popupButton(); }
    BaseTemplateKey *sourceTemplateKey() const { return key(); }
};
