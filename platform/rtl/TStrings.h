#pragma once

#include <string>

// An ordered list of byte strings. Reading at an index that names no item raises
// EStringListError; deleting at such an index does nothing.
class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    std::string Strings(int index) const;
    int Add(const std::string& text);
    virtual void Insert(int index, const std::string& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

protected:
    // Called only with an index inside the list.
    virtual std::string Get(int index) const = 0;
    [[noreturn]] static void Error(int index);
};
