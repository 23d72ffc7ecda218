#include "media/MediaSheetRegistrations.h"

#include "media/SlideshowConfigurationSheet.h"

#include "panes/SheetRegistry.h"

void MediaSheetRegistrations::registerSheets()
{
    SheetRegistry::instance().registerClass(
        QStringLiteral("SlideshowConfigurationSheet"),
        [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            if (!request.managedObjectContext)
                return nullptr;
            auto sheet = std::make_unique<SlideshowConfigurationSheet>(request.managedObjectContext);
            // Asked for with media: the pictures among them, and no others.
            sheet->setAvailableObjects(request.objects);
            return sheet;
        });
}
