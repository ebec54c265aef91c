#pragma once

// The root of every component: handlers receive the object that raised their event as a
// TObject*, whatever its kind.
class TObject {
public:
    virtual ~TObject() = default;
};
