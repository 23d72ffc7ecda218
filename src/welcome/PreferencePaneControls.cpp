/*
 * Provides the layout, text and pop-up helpers that preference panes share. Pop-up items are
 * identified by an integer tag kept as item data, not by their position, so a stored setting still
 * finds its item when the order of the items changes.
 */
#include "PreferencePaneControls.h"

#include "controls/MenuTag.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace PreferencePaneControls {

QVBoxLayout *paneLayout(QWidget *view)
{
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(8);
    return layout;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

QLabel *explanation(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
    label->setPalette(palette);
    return label;
}

QComboBox *popUpFromMenu(QMenu *menu, QWidget *parent)
{
    auto *popUp = new QComboBox(parent);
    if (menu) {
        // Separators are left out, so an index in the pop-up can differ from the position in the
        // menu. The menu is deleted only after its texts, icons and tags have been copied.
        for (const QAction *item : menu->actions())
            if (!item->isSeparator())
                popUp->addItem(item->icon(), item->text(), MenuTag::tag(item));
        delete menu;
    }
    return popUp;
}

bool selectItemWithTag(QComboBox *popUp, int tag)
{
    const int index = popUp->findData(tag);
    if (index < 0)
        return false;
    popUp->setCurrentIndex(index);
    return true;
}

void bindPopUpToIntegerDefault(QComboBox *popUp, const QString &key, int fallbackTag)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // A stored value wins even when no item carries it; the fallback is used only for an unset
    // key, and a negative one means none.
    if (defaults.objectForKey(key).isValid())
        selectItemWithTag(popUp, int(defaults.integerForKey(key)));
    else if (fallbackTag >= 0)
        selectItemWithTag(popUp, fallbackTag);
    // The activated signal comes only from the user's picks, so the selection made above is not
    // written back.
    QObject::connect(popUp, &QComboBox::activated, popUp, [popUp, key](int index) {
        UserDefaults::standardUserDefaults().setInteger(key, popUp->itemData(index).toInt());
    });
}

} // namespace PreferencePaneControls
