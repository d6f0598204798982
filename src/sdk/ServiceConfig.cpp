/*
 * Turns a JSON document into a ServiceConfig that starts from the defaults and is overwritten
 * value by value. Load deals with the file and the parsing, then hands over to FromJson, which
 * walks the sections through a Reader. The Reader writes accepted values straight into the config
 * and adds a message to its problems for those it rejects, so one bad value does not stop the rest
 * from loading.
 */
#include "sdk/ServiceConfig.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace sdk {

namespace {

// The length must match exactly and is counted in bytes, so a non-ASCII letter counts more than
// once in UTF-8.
bool AllOf(const std::string& value, size_t length, const std::function<bool(char)>& allowed) {
  if (value.size() != length) return false;
  for (char c : value)
    if (!allowed(c)) return false;
  return true;
}

// Plain ASCII ranges keep the answer independent of the locale.
bool LowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Holds references to the document and the config, so it must not outlive either; FromJson keeps
// it as a local for that reason.
class Reader {
 public:
  Reader(const nlohmann::json& document, std::string where, ServiceConfig& config)
      : _document(document), _where(std::move(where)), _config(config) {}

  // Gives a pointer into the document, or null when the section is absent or not an object. Only
  // the second case is a problem. Text and Number accept the null and do nothing, so callers need
  // no check of their own.
  const nlohmann::json* Section(const char* name) {
    auto it = _document.find(name);
    if (it == _document.end()) return nullptr;
    if (!it->is_object()) {
      Problem(name, "expected an object");
      return nullptr;
    }
    return &*it;
  }

  // A text of the given form; empty is allowed (the service then works without it).
  void Text(const nlohmann::json* section, const std::string& path, const char* key, std::string& out,
            bool (*form)(const std::string&), const char* formText) {
    if (!section) return;
    auto it = section->find(key);
    if (it == section->end()) return;
    const std::string name = path + "." + key;
    if (!it->is_string()) {
      Problem(name, "expected a text");
      return;
    }
    std::string value = it->get<std::string>();
    if (!value.empty() && !form(value)) {
      Problem(name, std::string("expected ") + formText);
      return;
    }
    // Reached only by a value that passed; the earlier returns leave out as the caller set it.
    out = value;
  }

  // Changes out only for a number of 0 or more, whole or fractional. A missing key keeps the
  // default silently, while -1 or "5" keeps it and adds a problem.
  void Number(const nlohmann::json* section, const std::string& path, const char* key, double& out) {
    if (!section) return;
    auto it = section->find(key);
    if (it == section->end()) return;
    if (!it->is_number() || it->get<double>() < 0) {
      Problem(path + "." + key, "expected a number of 0 or more");
      return;
    }
    out = it->get<double>();
  }

  // With where "services.json" and key "simulator.loadSeconds" the message starts: services.json:
  // "simulator.loadSeconds": expected a number of 0 or more.
  void Problem(const std::string& key, const std::string& what) {
    _config.problems.push_back(_where + ": \"" + key + "\": " + what + " (the value is ignored)");
  }

 private:
  const nlohmann::json& _document;
  std::string _where;
  ServiceConfig& _config;
};

}  // namespace

bool ServiceConfig::IsSdkKey(const std::string& value) {
  return AllOf(value, 86,
               [](char c) { return LowerOrDigit(c) || (c >= 'A' && c <= 'Z') || c == '-' || c == '_'; });
}

bool ServiceConfig::IsAdUnitId(const std::string& value) {
  return AllOf(value, 16, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Needs exactly one slash with text on both sides. The 38 characters include the slash, so the two
// parts share 37: "a/b" passes the slash checks and fails on length.
bool ServiceConfig::IsAppOpenUnit(const std::string& value) {
  const size_t slash = value.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == value.size()) return false;
  if (value.find('/', slash + 1) != std::string::npos) return false;
  return AllOf(value, 38, [](char c) { return LowerOrDigit(c) || c == '-' || c == '/'; });
}

bool ServiceConfig::IsAppToken(const std::string& value) { return AllOf(value, 12, LowerOrDigit); }

bool ServiceConfig::IsEventToken(const std::string& value) { return AllOf(value, 6, LowerOrDigit); }

ServiceConfig ServiceConfig::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    ServiceConfig config;
    config.problems.push_back(file.string() +
                              ": the service configuration cannot be read; defaults are used");
    return config;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The last two arguments turn exceptions off and let comments in the file be skipped. A syntax
  // error therefore gives a discarded value, which the next line tests.
  nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false, true);
  if (document.is_discarded() || !document.is_object()) {
    ServiceConfig config;
    config.problems.push_back(file.string() + ": not a JSON object; defaults are used");
    return config;
  }
  return FromJson(document, file.string());
}

// Checks for an object again because callers can come here without going through Load.
ServiceConfig ServiceConfig::FromJson(const nlohmann::json& document, const std::string& where) {
  ServiceConfig config;
  if (!document.is_object()) {
    config.problems.push_back(where + ": not a JSON object; defaults are used");
    return config;
  }
  Reader r(document, where, config);

  const nlohmann::json* mediation = r.Section("mediation");
  r.Text(mediation, "mediation", "sdkKey", config.mediationSdkKey, IsSdkKey,
         "86 letters, digits, \"-\" or \"_\"");
  const char* unitForm = "16 lowercase hexadecimal digits";
  r.Text(mediation, "mediation", "interstitialAdUnitId", config.interstitialAdUnitId, IsAdUnitId, unitForm);
  r.Text(mediation, "mediation", "rewardedAdUnitId", config.rewardedAdUnitId, IsAdUnitId, unitForm);
  r.Text(mediation, "mediation", "bannerAdUnitId", config.bannerAdUnitId, IsAdUnitId, unitForm);

  const nlohmann::json* appOpen = r.Section("appOpen");
  const char* tierKeys[] = {"ID_TIER_1", "ID_TIER_2", "ID_TIER_3"};
  // appOpenTiers starts with three empty strings, so indexes 0 to 2 exist. A further tier needs a
  // longer default list as well as another key and a higher bound here.
  for (size_t i = 0; i < 3; ++i)
    r.Text(appOpen, "appOpen", tierKeys[i], config.appOpenTiers[i], IsAppOpenUnit,
           "38 lowercase letters, digits or \"-\" as <publisher>/<unit>");

  const nlohmann::json* attribution = r.Section("attribution");
  r.Text(attribution, "attribution", "appToken", config.attributionAppToken, IsAppToken,
         "12 lowercase letters or digits");
  if (attribution) {
    auto tokens = attribution->find("tokens");
    if (tokens != attribution->end()) {
      if (!tokens->is_object()) {
        r.Problem("attribution.tokens", "expected an object of name: token");
      } else {
        for (auto it = tokens->begin(); it != tokens->end(); ++it) {
          // A fresh empty value for each name, so a rejected token cannot inherit the one before
          // it. The name is stored either way: "buy": "ABC123" fails on its capitals, is reported
          // as attribution.tokens.buy and ends up as "buy" with an empty token.
          std::string value;
          r.Text(&*tokens, "attribution.tokens", it.key().c_str(), value, IsEventToken,
                 "6 lowercase letters or digits");
          config.attributionTokens[it.key()] = value;
        }
      }
    }
  }

  if (const nlohmann::json* s = r.Section("simulator")) {
    r.Number(s, "simulator", "initSeconds", config.simulator.initSeconds);
    r.Number(s, "simulator", "loadSeconds", config.simulator.loadSeconds);
    r.Number(s, "simulator", "interstitialSeconds", config.simulator.interstitialSeconds);
    r.Number(s, "simulator", "skipAfterSeconds", config.simulator.skipAfterSeconds);
    r.Number(s, "simulator", "rewardedSeconds", config.simulator.rewardedSeconds);
    r.Number(s, "simulator", "appOpenSeconds", config.simulator.appOpenSeconds);
    r.Number(s, "simulator", "interstitialRevenue", config.simulator.interstitialRevenue);
    r.Number(s, "simulator", "rewardedRevenue", config.simulator.rewardedRevenue);
    r.Number(s, "simulator", "bannerRevenue", config.simulator.bannerRevenue);
    r.Number(s, "simulator", "appOpenRevenue", config.simulator.appOpenRevenue);
    if (auto it = s->find("network"); it != s->end() && it->is_string()) config.simulator.network = *it;
  }
  if (const nlohmann::json* records = r.Section("records")) {
    // Number works on doubles, so the cap passes through one and loses any fraction on the way
    // back: 1000.9 becomes 1000. Starting from the current cap keeps the default of 262144 when
    // the key is absent or rejected.
    double maxBytes = static_cast<double>(config.recordMaxBytes);
    r.Number(records, "records", "maxBytes", maxBytes);
    config.recordMaxBytes = static_cast<size_t>(maxBytes);
  }
  if (const nlohmann::json* n = r.Section("notifications"))
    r.Number(n, "notifications", "expireAfterHours", config.notificationExpireHours);
  // A top-level key, not a section. Only its type is checked here; LocalServices checks the name
  // itself when it calls LocalReachability::Parse.
  if (auto it = document.find("reachability"); it != document.end()) {
    if (it->is_string())
      config.reachability = *it;
    else
      r.Problem("reachability", "expected a text");
  }
  return config;
}

}  // namespace sdk
