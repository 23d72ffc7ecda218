#pragma once

class FreeformControlsBaseControl;

// The class of a form control: a name and how to make one. A form's control class table
// answers one of these for a description; a section keeps a control only while its class is
// exactly the one the table answers.
struct FreeformControlsControlClassInfo
{
    const char *name;
    FreeformControlsBaseControl *(*create)();
};

using FreeformControlsControlClass = const FreeformControlsControlClassInfo *;

// Declares controlClass() and classOfControl() of a concrete control class.
#define FREEFORM_CONTROL_CLASS(Name)                                                               \
public:                                                                                            \
    static FreeformControlsControlClass controlClass()                                             \
    {                                                                                              \
        static const FreeformControlsControlClassInfo info{                                        \
            #Name, []() -> FreeformControlsBaseControl * { return new Name; }};                    \
        return &info;                                                                              \
    }                                                                                              \
    FreeformControlsControlClass classOfControl() const override                                   \
    {                                                                                              \
        return controlClass();                                                                     \
    }                                                                                              \
                                                                                                   \
private:
