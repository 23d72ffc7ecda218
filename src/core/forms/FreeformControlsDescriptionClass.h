#pragma once

#include <typeinfo>

// The identity of a description class. Forms pick the control for a description by comparing
// identities for equality, so a subclass with an identity of its own matches no row meant for
// its base. A subclass that does not declare one answers its base's identity but is not of that
// exact class (isExactClassOf), and matches nothing either.
struct FreeformControlsDescriptionClassIdentity
{
    const char *name;
    const std::type_info *type;

    template <typename T> bool isExactClassOf(const T &object) const
    {
        return typeid(object) == *type;
    }
};

using FreeformControlsDescriptionClass = const FreeformControlsDescriptionClassIdentity *;

// Declares the static descriptionClass() of a description class and answers it through the
// virtual classIdentity(). Place in the public part of every concrete description class.
#define FREEFORM_DESCRIPTION_CLASS(Name)                                                           \
public:                                                                                            \
    static FreeformControlsDescriptionClass descriptionClass()                                     \
    {                                                                                              \
        static const FreeformControlsDescriptionClassIdentity identity{#Name, &typeid(Name)};      \
        return &identity;                                                                          \
    }                                                                                              \
    FreeformControlsDescriptionClass classIdentity() const override                                \
    {                                                                                              \
        return descriptionClass();                                                                 \
    }                                                                                              \
                                                                                                   \
private:
