#pragma once

// One shape for every operation that can fail: a value, or the error that
// kept it from being made. The error carries the file it concerns, the
// reason on its own (as the system or the check put it, for hkftool's
// English lines and for tests) and the whole message the window shows, each
// written once where the failure is found.

#include <QDir>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace hmk {

struct Error
{
    QString file;    // the file it concerns; empty when it concerns none
    QString reason;  // why, on its own: "is a folder", the system's words
    QString message; // the whole text shown to the user

    // An error whose message is the only text there is.
    static Error withMessage(QString message) { return {{}, {}, std::move(message)}; }
    // An error about `file` whose message is `format` with %1 the file (in
    // the system's separators) and %2 the reason.
    static Error forFile(QString file, QString reason, const QString& format)
    {
        QString message = format.arg(QDir::toNativeSeparators(file), reason);
        return {std::move(file), std::move(reason), std::move(message)};
    }
};

template <typename T = void> class [[nodiscard]] Expected
{
public:
    Expected(T value) : FState(std::in_place_index<0>, std::move(value)) {}
    Expected(Error error) : FState(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return FState.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    T& value() & { return std::get<0>(FState); }
    const T& value() const& { return std::get<0>(FState); }
    T&& value() && { return std::get<0>(std::move(FState)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // The error; only when !ok().
    const Error& error() const { return std::get<1>(FState); }
    // The error's message; empty when ok().
    QString errorMessage() const { return ok() ? QString() : error().message; }

    // Holds a value, and that value equals `v`.
    friend bool operator==(const Expected& e, const T& v) { return e.ok() && e.value() == v; }

private:
    std::variant<T, Error> FState;
};

template <> class [[nodiscard]] Expected<void>
{
public:
    Expected() = default;
    Expected(Error error) : FError(std::move(error)) {}

    bool ok() const { return !FError.has_value(); }
    explicit operator bool() const { return ok(); }

    // The error; only when !ok().
    const Error& error() const { return *FError; }
    // The error's message; empty when ok().
    QString errorMessage() const { return ok() ? QString() : error().message; }

private:
    std::optional<Error> FError;
};

} // namespace hmk
