#pragma once

#include "app/MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton.h"

#include <functional>

// Opens the document's backup settings.
class MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton
    : public MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton
{
    Q_OBJECT
public:
    // What a press does for a document (the program's document installs openBackupSettings).
    using Handler = std::function<void(PathPaneDocument *document, QWidget *sender)>;
    static void setOpenBackupSettingsHandler(Handler handler);

    explicit MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton(
        MainWindowCategoryAndFunctionSelectionView *sidebar);
    QImage iconMask() const override;

protected:
    void mouseDownWithEvent(QMouseEvent *event) override;
};
