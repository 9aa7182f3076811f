// The main window as the window tests of the frames window, the live
// reception and the progress display drive it: the decoder directory a
// scratch directory, the program's settings empty, the file dialogs, the
// "Connect..." dialog and the question before quitting scripted and the
// error box recorded, so that no test waits on a modal dialog.
#ifndef TAVRIK_UI_MAIN_WINDOW_UNDER_TEST_H_
#define TAVRIK_UI_MAIN_WINDOW_UNDER_TEST_H_

#include <QAction>
#include <QMessageBox>
#include <QStringList>
#include <deque>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Unit1.h"
#include "capture/capture_builder.h"
#include "capture/capture_generator.h"
#include "frames_window.h"
#include "scratch_home.h"
#include "testing/scratch_directory.h"

namespace tavrik::ui::testing {

// What a window is made with.
enum class Settings {
  kFirstRun,  // none: the program's first look
  kNextRun,   // those the windows made before it left, as on the program's next run
};

class MainWindowUnderTest {
 public:
  explicit MainWindowUnderTest(Settings settings = Settings::kFirstRun)
      : settings_made_with(Forget(settings)) {
    Form1.SetFileChooser([this](const QString&) {
      std::optional<std::string> answer = answers.front();
      answers.pop_front();
      return answer;
    });
    Form1.SetErrorPresenter([this](QMessageBox& box) {
      errors << box.text();
      error_paths << box.informativeText();
    });
    Form1.FramesWindow1->SetSaveChooser(
        [this](const QString& caption, const QString&, const QString&) {
          save_captions << caption;
          std::optional<std::string> answer = save_answers.front();
          save_answers.pop_front();
          return answer;
        });
    Form1.SetQuestionPresenter([this](QMessageBox& box) {
      questions << box.text();
      const QMessageBox::StandardButton answer = question_answers.front();
      question_answers.pop_front();
      return answer;
    });
    Form1.FramesWindow1->SetConnectionChooser([this](const LiveSettings& offered) {
      connect_offers.push_back(offered);
      std::optional<LiveSettings> answer = connect_answers.front();
      connect_answers.pop_front();
      return answer;
    });
    // The decoder directory is the current directory when the window is
    // first shown.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(run_dir.path());
    Form1.show();
    std::filesystem::current_path(previous);
  }

  std::string File(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    return files.WriteFile(name, bytes);
  }
  std::string File(const std::string& name, const capture::CaptureBuilder& capture) const {
    return File(name, capture.Bytes());
  }
  std::string Generated(const std::string& name, const capture::GeneratorOptions& options) const {
    std::ostringstream out;
    capture::GenerateCapture(options, out);
    const std::string bytes = std::move(out).str();
    return File(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }

  // "Open .KSS file", the dialog answering `path` (cancelling if none).
  void Open(std::optional<std::string> path) {
    answers.push_back(std::move(path));
    Form1.OpenKSSfile1->trigger();
  }

  QStringList VisibleControls() const {
    QStringList names;
    for (const QWidget* control :
         Form1.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (control != Form1.Edit1 && control->isVisible()) names << control->objectName();
    }
    names.sort();
    return names;
  }

  // Made first, before the window reads the settings.
  const Settings settings_made_with;
  const tavrik::testing::ScratchDirectory run_dir;  // the decoder directory
  const tavrik::testing::ScratchDirectory files;
  std::deque<std::optional<std::string>> answers;
  std::deque<std::optional<std::string>> save_answers;
  std::deque<std::optional<LiveSettings>> connect_answers;
  std::vector<LiveSettings> connect_offers;  // what "Connect..." offered each time
  std::deque<QMessageBox::StandardButton> question_answers;
  QStringList questions;
  QStringList save_captions;
  QStringList errors;
  QStringList error_paths;  // the box's informative text
  TForm1 Form1{DateTimeFormat::Iso8601()};

 private:
  static Settings Forget(Settings settings) {
    if (settings == Settings::kFirstRun) ForgetProgramSettings();
    return settings;
  }
};

}  // namespace tavrik::ui::testing

#endif  // TAVRIK_UI_MAIN_WINDOW_UNDER_TEST_H_
