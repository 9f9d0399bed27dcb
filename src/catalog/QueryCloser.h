#pragma once

#include "catalog/Database.h"

// Forgets the query's result when the scope ends, on every path, exceptions
// included: a query kept from one use to the next (the grid query) holds no
// rows meanwhile.
class QueryCloser {
public:
    explicit QueryCloser(Query& query) : query_(query) {}
    ~QueryCloser() { query_.Reset(); }
    QueryCloser(const QueryCloser&) = delete;
    QueryCloser& operator=(const QueryCloser&) = delete;

private:
    Query& query_;
};
