/*
 * Holds the installed InputMethods pointer and falls back to a static NoInputMethods when none is
 * installed.
 */
#include "InputMethods.h"

namespace {
NoInputMethods noInputMethods;
InputMethods* installed = nullptr;
} // namespace

InputMethods& inputMethods()
{
    return installed ? *installed : noInputMethods;
}

void setInputMethods(InputMethods* methods)
{
    installed = methods;
}
