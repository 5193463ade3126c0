#pragma once
// What the store returns: a reader's value or the error text that says why there is none, and a writer's
// status, done or the error text (Japanese, naming the file).

#include <QString>

namespace kavrel::store {

template <class T>
struct Result {
    T value{};
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// A writer's answer: nothing to hand back but whether it was done.
template <>
struct Result<void> {
    QString error;
    bool ok() const { return error.isEmpty(); }
};

using Status = Result<void>;

} // namespace kavrel::store
