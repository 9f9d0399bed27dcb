#pragma once

#include "catalog/Database.h"

// Closes the query when the scope ends, on every path, exceptions included:
// every caller of the one query object leaves it closed.
class QueryCloser {
public:
    explicit QueryCloser(Query& query) : query_(query) {}
    ~QueryCloser() { query_.Reset(); }
    QueryCloser(const QueryCloser&) = delete;
    QueryCloser& operator=(const QueryCloser&) = delete;

private:
    Query& query_;
};
