#pragma once

class QMenu;

// The pop-up menus of a citation's ratings: quality (0-2), information (0-2) and evidence (0-3).
// Each is made once and kept; every request answers a new copy owned by the caller, so callers
// may change theirs.
class SourceRelationMenus
{
public:
    static QMenu *sourceRelationQualityMenu();
    static QMenu *sourceRelationInformationMenu();
    static QMenu *sourceRelationEvidenceMenu();
};
