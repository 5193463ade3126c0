#pragma once
// What every reader of the store returns: a value or the error text that says why there is none (Japanese,
// naming the file).

#include <QString>

namespace kavrel::store {

template <class T>
struct Result {
    T value{};
    QString error;
    bool ok() const { return error.isEmpty(); }
};

} // namespace kavrel::store
