#pragma once

#include "panes/ClassRegistry.h"

class FamilySearchBaseSectionedView;
class FamilySearchSectionedViewBaseSectionView;

// The sections a FamilySearch sectioned view can show, by class name. A section class that is
// not registered is left out of every roster, so a section appears once the work that builds
// it is there. Each registered class is made with the sectioned view that hosts it.
using FamilySearchSectionViewRegistry =
    ClassRegistry<FamilySearchSectionedViewBaseSectionView, FamilySearchBaseSectionedView *>;

// Registers a section class under its own name (in one .cpp of the class):
//     ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewMatchesView)
// The class derives from FamilySearchSectionedViewBaseSectionView, has Q_OBJECT and a
// constructor taking the hosting FamilySearchBaseSectionedView *.
#define ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(Class)                                              \
    namespace {                                                                                    \
    const bool alrFamilySearchSectionViewRegistered_##Class = [] {                                 \
        FamilySearchSectionViewRegistry::instance().registerClass<Class>(QStringLiteral(#Class));  \
        return true;                                                                               \
    }();                                                                                           \
    }
