#pragma once

// The identity of a description class. Forms pick the control for a description by comparing
// identities for equality, so a subclass that does not declare its own identity still answers
// its base's, and one that declares its own matches no row meant for its base.
struct FreeformControlsDescriptionClassIdentity
{
    const char *name;
};

using FreeformControlsDescriptionClass = const FreeformControlsDescriptionClassIdentity *;

// Declares the static descriptionClass() of a description class and answers it through the
// virtual classIdentity(). Place in the public part of every concrete description class.
#define FREEFORM_DESCRIPTION_CLASS(Name)                                                           \
public:                                                                                            \
    static FreeformControlsDescriptionClass descriptionClass()                                     \
    {                                                                                              \
        static const FreeformControlsDescriptionClassIdentity identity{#Name};                     \
        return &identity;                                                                          \
    }                                                                                              \
    FreeformControlsDescriptionClass classIdentity() const override                                \
    {                                                                                              \
        return descriptionClass();                                                                 \
    }                                                                                              \
                                                                                                   \
private:
