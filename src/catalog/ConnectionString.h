#pragma once

#include <QString>

// The connection text for a catalogue file: the template with every
// "<%PATH%>" replaced by the path, left to right; the inserted path is never
// searched again, so a path that itself holds the placeholder stays intact.
// A path that a "key=value;" text would cut or change (a ";", a quote,
// spaces at its ends) goes in double quotes, its own double quotes doubled,
// unless the template already quotes the placeholder; ConnectionValue reads
// it back as it was.
QString BuildConnectionString(const QString& templ, const QString& path);

// "Data Source=" and the path, quoted as BuildConnectionString quotes it.
QString DataSourceText(const QString& path);

// The value of a key in a "key=value;key=value" text, the key's letter case
// aside; a value in double or single quotes may hold ";" and its own quote
// doubled. Unquoted values are trimmed. Empty when the key is missing.
QString ConnectionValue(const QString& connectionText, const QString& key);
