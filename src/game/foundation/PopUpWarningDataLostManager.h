#pragma once

namespace game {

// The first-run terms screen and the later-day data-loss warning, decided once per start by the
// day check of TimeManager.
class PopUpWarningDataLostManager {
 public:
  // Present (value 1) once the terms screen has been opened; only the key's presence counts.
  static constexpr const char* key_save_policy_link = "pelmarsh_key_save_policy_open";
  // The terms screen's template, used when the layer manager's table has none for TERMS_OF_USE.
  static constexpr const char* kTermsOfUseTemplate = "ui/layers/TermOfUse.json";

  // Without the policy key: opens the terms-of-use layer (TERMS_OF_USE) and writes 1 under the key
  // (not flushed), and nothing else whatever `day` is; if the layer cannot be opened (no layer
  // manager, no template) the key stays absent, so the next start tries again. Otherwise, when
  // day > 0: the "Warning" popup that deleting the game deletes the progress, with its close
  // button and no callback. Otherwise nothing.
  static void CountDayPass(int day);

 private:
  static bool OpenTermsOfUse();
  static void OpenDataLostWarning();
};

}  // namespace game
