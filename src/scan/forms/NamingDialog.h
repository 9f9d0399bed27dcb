#pragma once

#include "scan/Naming.h"

#include <QDialog>

class IniFile;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The naming dialog. Its controls hold the naming settings from program
// start to end; the scan shows it before every scan.
class NamingDialog : public QDialog {
    Q_OBJECT
public:
    explicit NamingDialog(QWidget* parent = nullptr);

    // At creation: the ten AutoName settings, first-run values where missing.
    void LoadSettings(const IniFile& ini);
    // At program end: the ten settings as the controls hold them.
    void SaveSettings(IniFile& ini) const;

    void SetOptions(const NamingOptions& options);
    NamingOptions Options() const;

    // Runs just before the dialog is shown.
    void Prepare() { setResult(QDialog::Rejected); }

private:
    void Confirm();

    QLineEdit* prefixEdit_;
    QComboBox* infoSepCombo_;
    QButtonGroup* nameOrder_;
    QButtonGroup* ignore_;
    QCheckBox* useTagsCheck_;
    QCheckBox* tracksNosCheck_;
    QCheckBox* dirAlbumNameCheck_;
    QCheckBox* formatTextCheck_;
    QCheckBox* richTagsCheck_;
    QCheckBox* allAudioCheck_;
};
