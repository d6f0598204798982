/*
 * Supplies reflected types for tests together with the calls that register them. Each reflected
 * type names its fields in a static Reflect, and the strings given there are the JSON keys that
 * test data must use. UseTestData registers the types and then sets the data root, so a test that
 * loads an asset by path has to call it first. Some types also record or provoke events: movers
 * keep what Awake saw and write to a shared journal, reward tables count their load calls, and one
 * component throws on demand through a global flag.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"

// Component, asset and struct types the data and scene tests load, clone and dump.
namespace datatest {

// The values have gaps, so a number such as 3 fits the type without having an enumerator.
enum class Currency { Coin = 0, Brick = 1, Gem = 5 };
// Has no registered names, so JSON holds it as a number: kUnnamedB is 7, and the string
// "kUnnamedB" is refused.
enum Unnamed : uint8_t { kUnnamedA = 0, kUnnamedB = 7 };

// Awake and OnEnable of movers append "<name>.Awake" etc. here when set.
inline std::vector<std::string>* gJournal = nullptr;

struct Reward {
  ENGINE_STRUCT(Reward)
  int amount = 0;
  Currency currency = Currency::Coin;
  // This reference makes HasRefs() true for Reward, while Cost has none.
  engine::Ref<engine::GameObject> _where;
  static void Reflect(engine::TypeBuilder<Reward>& t) {
    t.Field("amount", &Reward::amount).Field("currency", &Reward::currency).Field("_where", &Reward::_where);
  }
};

struct Cost {
  ENGINE_STRUCT(Cost)
  int price = 0;
  std::string item;
  static void Reflect(engine::TypeBuilder<Cost>& t) {
    t.Field("price", &Cost::price).Field("item", &Cost::item);
  }
};

class RewardTable : public engine::DataAsset {
 public:
  ENGINE_ASSET(RewardTable, engine::DataAsset)
  std::string title;
  std::vector<Cost> costs;
  engine::AssetRef<RewardTable> next;
  // Left out of Reflect, so it is not a JSON field. Refused loads count too, because OnLoaded
  // increments it before it checks the title.
  int loadedCalls = 0;
  static void Reflect(engine::TypeBuilder<RewardTable>& t) {
    t.Field("title", &RewardTable::title)
        .Field("costs", &RewardTable::costs)
        .Field("next", &RewardTable::next);
  }
  // Refuses tables without a title.
  bool OnLoaded(std::string& error) override {
    ++loadedCalls;
    if (title.empty()) {
      error = "a reward table needs a title";
      return false;
    }
    return true;
  }
};

class BonusTable : public RewardTable {
 public:
  ENGINE_ASSET(BonusTable, RewardTable)
  float bonus = 0.0f;
  // Lists only the field added here; the inherited ones come first, giving title, costs, next,
  // bonus.
  static void Reflect(engine::TypeBuilder<BonusTable>& t) { t.Field("bonus", &BonusTable::bonus); }
};

class Mover : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Mover, engine::Behaviour)
  float speed = 1.0f;
  engine::Ref<engine::GameObject> _target;
  engine::Ref<Mover> _buddy;
  static void Reflect(engine::TypeBuilder<Mover>& t) {
    t.Field("speed", &Mover::speed).Field("_target", &Mover::_target).Field("_buddy", &Mover::_buddy);
  }

  // What Awake saw.
  int awakeCount = 0;
  // Differs from the default speed of 1, so -1 shows that Awake has not run yet.
  float speedAtAwake = -1.0f;
  engine::GameObject* targetAtAwake = nullptr;
  Mover* buddyAtAwake = nullptr;
  bool targetActiveAtAwake = false;

  // Copies the fields as they are at this moment, which lets a test check that loaded values and
  // references were in place before Awake ran. targetAtAwake has to be set before the last copy,
  // which tests it for null.
  void Awake() override {
    ++awakeCount;
    speedAtAwake = speed;
    targetAtAwake = _target.Get();
    buddyAtAwake = _buddy.Get();
    targetActiveAtAwake = targetAtAwake && targetAtAwake->activeInHierarchy();
    Note("Awake");
  }
  void OnEnable() override { Note("OnEnable"); }
  // Does nothing while gJournal is null. The journal belongs to the test that set it, so the
  // pointer must be reset before that vector goes away.
  void Note(const char* what) {
    if (gJournal) gJournal->push_back(gameObject()->name() + "." + what);
  }
};

class FastMover : public Mover {
 public:
  ENGINE_COMPONENT(FastMover, Mover)
  float boost = 2.0f;
  static void Reflect(engine::TypeBuilder<FastMover>& t) { t.Field("boost", &FastMover::boost); }
};

// A component without fields of its own.
class Marker : public engine::Component {
 public:
  ENGINE_COMPONENT(Marker, engine::Component)
};

// Its constructor throws while gFragileThrows is set (game code failing during a load).
inline bool gFragileThrows = false;
class Fragile : public engine::Component {
 public:
  ENGINE_COMPONENT(Fragile, engine::Component)
  Fragile() {
    // A throw here means the object never finishes construction, so its destructor does not run.
    if (gFragileThrows) throw std::runtime_error("fragile");
  }
};

// Not registered: clones leave it out.
class Unregistered : public engine::Component {
 public:
  int value = 0;
};

// Gathers the supported kinds of value in one component. A field added here also needs a line in
// Reflect, otherwise ReadFields rejects its key as unknown.
class AllFields : public engine::Component {
 public:
  ENGINE_COMPONENT(AllFields, engine::Component)
  bool flag = false;
  int count = 0;
  int64_t big = 0;
  uint32_t bits = 0;
  float ratio = 0.0f;
  double precise = 0.0;
  std::string label;
  Currency currency = Currency::Coin;
  Unnamed unnamed = kUnnamedA;
  glm::vec2 v2{0.0f};
  glm::vec3 v3{0.0f};
  glm::vec4 v4{0.0f};
  glm::ivec2 cell{0};
  // The glm constructor takes w first, so this is the identity rotation.
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Color tint;
  engine::Ref<engine::GameObject> _object;
  engine::Ref<Mover> _mover;
  engine::Ref<engine::Transform> _transform;
  engine::AssetRef<RewardTable> table;
  Reward reward;
  std::vector<int> numbers;
  // std::vector<bool> hands out proxy objects rather than bool references, so code that works on
  // other vectors may not work on this one.
  std::vector<bool> switches;
  std::vector<Reward> rewards;
  std::vector<engine::Ref<engine::GameObject>> _objects;
  std::map<std::string, int> prices;
  std::optional<int> limit;
  // Starts with a value so that reading null has something to clear, whereas limit starts empty.
  std::optional<int> cap{9};

  static void Reflect(engine::TypeBuilder<AllFields>& t) {
    t.Field("flag", &AllFields::flag)
        .Field("count", &AllFields::count)
        .Field("big", &AllFields::big)
        .Field("bits", &AllFields::bits)
        .Field("ratio", &AllFields::ratio)
        .Field("precise", &AllFields::precise)
        .Field("label", &AllFields::label)
        .Field("currency", &AllFields::currency)
        .Field("unnamed", &AllFields::unnamed)
        .Field("v2", &AllFields::v2)
        .Field("v3", &AllFields::v3)
        .Field("v4", &AllFields::v4)
        .Field("cell", &AllFields::cell)
        .Field("turn", &AllFields::turn)
        .Field("tint", &AllFields::tint)
        .Field("_object", &AllFields::_object)
        .Field("_mover", &AllFields::_mover)
        .Field("_transform", &AllFields::_transform)
        .Field("table", &AllFields::table)
        .Field("reward", &AllFields::reward)
        .Field("numbers", &AllFields::numbers)
        .Field("switches", &AllFields::switches)
        .Field("rewards", &AllFields::rewards)
        .Field("_objects", &AllFields::_objects)
        .Field("prices", &AllFields::prices)
        .Field("limit", &AllFields::limit)
        .Field("cap", &AllFields::cap);
  }
};

// May be called by each test, since registering a type again returns the same type. Reward and
// Cost need no line because they are registered through the fields of RewardTable and AllFields.
inline void RegisterDataTestTypes() {
  engine::RegisterEngineTypes();
  // Values can be given as integers or enumerators. Error messages list the names in this order.
  engine::TypeRegistry::RegisterEnum<Currency>({{"COIN", 0}, {"BRICK", Currency::Brick}, {"GEM", 5}});
  engine::TypeRegistry::Register<RewardTable>();
  engine::TypeRegistry::Register<BonusTable>();
  engine::TypeRegistry::Register<Mover>();
  engine::TypeRegistry::Register<FastMover>();
  engine::TypeRegistry::Register<Marker>();
  engine::TypeRegistry::Register<Fragile>();
  engine::TypeRegistry::Register<AllFields>();
}

// Registers the types and points the asset database at tests/data.
inline void UseTestData() {
  RegisterDataTestTypes();
  // Asset paths such as "tables/Rewards.json" are resolved against this folder.
  engine::Assets::SetDataRoot(SALVAGE_TEST_DATA_DIR);
}

}  // namespace datatest
