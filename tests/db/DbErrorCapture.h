#pragma once

#include "db/DbError.h"

#include <optional>

// Runs f and returns the DbError it threw, or nothing when it threw none.
template <typename F> std::optional<db::DbError> dbErrorOf(F &&f)
{
    try {
        f();
    } catch (const db::DbError &error) {
        return error;
    }
    return std::nullopt;
}
