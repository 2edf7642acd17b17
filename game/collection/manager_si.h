// ManagerSI: reconciles a stored inventory with the kinds of this game version. The authored
// lists of the selection screen decide which kinds exist and in which order; a stored text (an
// older version, another device) contributes each kind's progress, matched by ID.
#pragma once
#include <cstdint>

#include "game/collection/inventory.h"
#include "platform/core/component.h"

class SelectItem;

/// How the stored tier-1 list compares with the authored one: the authored list has more (Mais),
/// fewer (Menos) or the same number (Mesmo) of kinds, with (Com) or without (Sem) a change in
/// the order of the IDs.
enum class TypeUpdate : std::int32_t { MaisSemM = 0, MenosSemM = 1, MaisComM = 2, MenosComM = 3, MesmoComM = 4, MesmoSemM = 5 };

class ManagerSI : public engine::Component {
 public:
  /// Every new instance registers over the old one.
  static ManagerSI* instance;

  TypeUpdate typeUpdate = TypeUpdate::MesmoSemM;  ///< result of the last CheckForUpdates()

  /// Rebuilds the live inventory's four lists on the authored lists, carrying progress by ID.
  /// Runs right after a stored text has been parsed into the live inventory.
  void Updating();
  /// The authored entries of `newType` in their order, each given the progress of the first
  /// entry of `inventType` with its ID.
  TypeBallList Assign(const TypeBallList& inventType, const TypeBallList& newType);
  /// Classifies the stored tier-1 list against the authored one into typeUpdate.
  void CheckForUpdates();

  /// Entry `skin` of the live inventory's list for `tier`; null for a tier outside 1 .. 4 and,
  /// instead of an index error, for a skin outside the list.
  static TypeBallRef GetBall(int tier, int skin);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool DifferentAmount() const;
  bool MaiorOuMenor() const;
  bool SequeceDifferent() const;

  SelectItem* selectItem = nullptr;
};
