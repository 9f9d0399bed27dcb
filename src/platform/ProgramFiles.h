#pragma once

#include <QString>

// The settings file of a program file: its path with the extension ".INI"
// (build/JukoraCataloger uses build/JukoraCataloger.INI).
QString SettingsPathFor(const QString& programPath);

// A file name without any folder separator ("\" or "/") lives in the
// program's folder; anything else is used as it stands.
QString ResolveBesideProgram(const QString& value, const QString& programFolder);
