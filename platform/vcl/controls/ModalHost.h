#pragma once

#include "platform/vcl/values/TModalResult.h"

// The form as the controls on it see it, from the layer below the forms: a button with a
// modal result hands it to the form it lies on, which ends a modal show.
class ModalHost {
public:
    virtual void SetModalResult(TModalResult modalResult) = 0;

protected:
    ~ModalHost() = default;
};
