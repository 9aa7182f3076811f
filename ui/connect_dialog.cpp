#include "connect_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>
#include <cstdint>
#include <optional>

#include "program_settings.h"

namespace {

// direwolf; the UZ7HO-style sound modems, usually and sometimes.
constexpr std::uint16_t kOfferedPorts[] = {8001, 8100, 8105};
// Minimum width of the recording path field, in pixels.
constexpr int kPathWidth = 420;

// The trimmed host text with one pair of brackets removed: "[::1]" gives "::1", while "::1" and
// "localhost" pass through unchanged.
QString Host(const QComboBox& box) {
  QString host = box.currentText().trimmed();
  // An IPv6 address may come in the brackets of HOST:PORT.
  if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
  return host;
}

// Nothing unless the trimmed text is a whole number from 1 to 65535: " 8001 " gives 8001, while
// "0", "70000", "" and "abc" give nothing.
std::optional<std::uint16_t> Port(const QComboBox& box) {
  bool number = false;
  const int port = box.currentText().trimmed().toInt(&number);
  if (!number || port < 1 || port > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(port);
}

}  // namespace

// The moment is converted to UTC before it is formatted, so the name does not depend on the local
// time zone; the quoted parts of the format are literal text.
std::string DefaultRecordingPath(const std::string& directory, const QDateTime& moment) {
  const QString name = moment.toTimeZone(QTimeZone::utc())
                           .toString(QStringLiteral("'TAVRIK-'yyyyMMdd-HHmmss'.kss'"));
  // The directory is decoded and the joined path encoded again, so the result stays in the file
  // system's encoding, as LiveSettings keeps it.
  return QFile::encodeName(QDir(QFile::decodeName(directory.c_str())).filePath(name)).toStdString();
}

LiveSettings OfferedLiveSettings(const std::string& decoder_directory, const QDateTime& now) {
  using tavrik::ui::ProgramSettings;
  const ProgramSettings settings;
  const QString folder = settings.value(QLatin1String(tavrik::ui::kRecordingFolderKey)).toString();
  const std::string directory =
      folder.isEmpty() ? decoder_directory : QFile::encodeName(folder).toStdString();
  const std::uint16_t first_port = kOfferedPorts[0];
  // A stored port outside 1 to 65535, or an unreadable one that toUInt gives as 0, is replaced by
  // the first offered port, 8001.
  const uint port = settings.value(QLatin1String(tavrik::ui::kLivePortKey), first_port).toUInt();
  return {{settings.value(QLatin1String(tavrik::ui::kLiveHostKey), QStringLiteral("127.0.0.1"))
               .toString()
               .toStdString(),
           port >= 1 && port <= 65535 ? static_cast<std::uint16_t>(port) : first_port},
          DefaultRecordingPath(directory, now)};
}

void RememberLiveSettings(const LiveSettings& settings) {
  using tavrik::ui::ProgramSettings;
  ProgramSettings remembered;
  remembered.setValue(QLatin1String(tavrik::ui::kLiveHostKey),
                      QString::fromStdString(settings.server.host));
  remembered.setValue(QLatin1String(tavrik::ui::kLivePortKey), settings.server.port);
  // Only the recording's folder is kept, made absolute; each offer names a new file inside it.
  remembered.setValue(QLatin1String(tavrik::ui::kRecordingFolderKey),
                      QFileInfo(QFile::decodeName(settings.recording_path.c_str())).absolutePath());
}

ConnectDialog::ConnectDialog(const LiveSettings& initial, QWidget* parent)
    : QDialog(parent),
      Host1(new QComboBox(this)),
      Port1(new QComboBox(this)),
      Recording1(new QLineEdit(this)),
      Browse1(new QPushButton(QStringLiteral("Browse\u2026"), this)),
      Buttons1(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setObjectName(QStringLiteral("ConnectDialog"));
  setWindowTitle(QStringLiteral("Connect to a KISS server"));
  Host1->setObjectName(QStringLiteral("Host1"));
  Port1->setObjectName(QStringLiteral("Port1"));
  Recording1->setObjectName(QStringLiteral("Recording1"));
  Browse1->setObjectName(QStringLiteral("Browse1"));
  Buttons1->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Connect"));

  Host1->setEditable(true);
  Host1->addItem(QStringLiteral("127.0.0.1"));
  Port1->setEditable(true);
  for (const std::uint16_t port : kOfferedPorts) Port1->addItem(QString::number(port));
  // The validator still lets intermediate text such as an empty box through, which Port and Check
  // reject.
  Port1->setValidator(new QIntValidator(1, 65535, Port1));
  // The edit texts are set after the items are added, so the initial host and port replace the
  // text that the first addItem put in each box.
  Host1->setEditText(QString::fromStdString(initial.server.host));
  Port1->setEditText(QString::number(initial.server.port));
  Recording1->setText(QFile::decodeName(initial.recording_path.c_str()));
  Recording1->setMinimumWidth(kPathWidth);

  auto* recording = new QHBoxLayout;
  recording->addWidget(Recording1, 1);
  recording->addWidget(Browse1);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("KISS server host:"), Host1);
  form->addRow(QStringLiteral("Port:"), Port1);
  form->addRow(QStringLiteral("Record to (a new file):"), recording);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(Buttons1);

  connect(Buttons1, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons1, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Browse1, &QPushButton::clicked, this, &ConnectDialog::BrowseClick);
  connect(Host1, &QComboBox::currentTextChanged, this, &ConnectDialog::Check);
  connect(Port1, &QComboBox::currentTextChanged, this, &ConnectDialog::Check);
  connect(Recording1, &QLineEdit::textChanged, this, &ConnectDialog::Check);
  // Run once here, so the button starts out matching the initial values; the three connections
  // above keep it current after that.
  Check();
}

LiveSettings ConnectDialog::Settings() const {
  // An invalid port becomes 0 here, which cannot happen while Check keeps the button enabled.
  return {{Host(*Host1).toStdString(), Port(*Port1).value_or(0)},
          QFile::encodeName(Recording1->text()).toStdString()};
}

void ConnectDialog::BrowseClick() {
  // An existing file is refused when the recording starts, never replaced.
  const QString name = QFileDialog::getSaveFileName(
      this, QStringLiteral("Record to"), Recording1->text(), QStringLiteral("Kiss files (*.kss)"),
      nullptr, QFileDialog::DontConfirmOverwrite);
  // An empty name means the file dialog was cancelled, and the path stays as it was.
  if (!name.isEmpty()) Recording1->setText(name);
}

// The host counts as empty after trimming and unbracketing, so "[]" or "  " keeps the button
// disabled, as does any port Port rejects.
void ConnectDialog::Check() {
  Buttons1->button(QDialogButtonBox::Ok)
      ->setEnabled(!Host(*Host1).isEmpty() && Port(*Port1) && !Recording1->text().isEmpty());
}
