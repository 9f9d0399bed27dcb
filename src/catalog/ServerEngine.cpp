/*
 * Looks up the engine's factory on the first call only; a failed lookup and its text are kept, so
 * later calls throw the same error.
 */
#include "catalog/ServerConnection.h"

#include "catalog/Database.h"
#include "platform/PartLibrary.h"

std::unique_ptr<ServerConnection> MakeServerConnection()
{
    using Factory = ServerConnection* (*)();
    static QString failure;
    static const auto factory = reinterpret_cast<Factory>(PartEntry(ServerEngineLibrary, ServerEngineEntry, &failure));
    if (!factory)
        throw DbError(failure);
    return std::unique_ptr<ServerConnection>(factory());
}
