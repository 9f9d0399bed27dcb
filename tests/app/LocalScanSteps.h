#pragma once

#include "ScriptedUi.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

// The two questions before a local scan, answered as a user who picks the
// drive (its text as the drive list shows it, "M:\") and keeps the naming
// settings as they are.
inline void ExpectLocalScanOf(ScriptedUi& ui, const QString& drive)
{
    ui.ExpectModal(QStringLiteral("driveChoiceDialog"), [drive](QDialog& d) {
        auto* list = d.findChild<QComboBox*>(QStringLiteral("drivesCombo"));
        list->setCurrentIndex(list->findText(drive));
        d.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    ui.ExpectModal(QStringLiteral("namingDialog"),
                   [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("okButton"))->click(); });
}
