#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ItemSet.h"
#include "Rect.h"
#include "MessageCode.h"
#include "Serial.h"
#include "client/data/ItemSlot.h"
#include "client/world/ClientCombatant.h"
#include "client/world/MerchantSlot.h"
#include "client/world/Sprite.h"

class ClientObjectType;
class ConfirmationWindow;
class Element;
class InputWindow;
class StorageDisplay;
class TakeContainer;
class TextBox;
class Window;
class Tooltip;

// Reach of a hand: gathering, opening and repairing, measured between the
// avatar's collision rectangle and the object's footprint.
constexpr double INTERACTION_RANGE = 28;

// A world object as the server describes it (tree, chest, workshop, ...);
// NPCs, vehicles and dropped items build on it.
class ClientObject : public Sprite, public ClientCombatant {
 public:
  struct Owner {
    enum Kind { PLAYER = 0, CITY = 1, NONE = 2, NO_ACCESS = 3 };
    int kind = NONE;
    std::string name;
  };

  // The server sizes containers; more slots than this is a damaged message
  // or data and is not allocated.
  static constexpr std::size_t MAX_CONTAINER_SLOTS = 1000;
  // The same for merchant slots.
  static constexpr std::size_t MAX_MERCHANT_SLOTS = 1000;
  // A sound profile without a period repeats its sound this often.
  static constexpr std::int32_t DEFAULT_SOUND_PERIOD = 1000;

  ClientObject(const Serial &serial, const ClientObjectType *type, const Point<double> &location,
               Client &client);
  ~ClientObject() override;

  const ClientObjectType *objectType() const;
  const Serial &serial() const { return _serial; }
  // The type's collision rectangle at the location.
  Rect<double> footprint() const;

  // Another kind for the same entity (the server retyped it): picture,
  // bottom, combat maxima and level follow the new kind.
  void setObjectType(const ClientObjectType *type);

  void setOwner(int kind, const std::string &name);
  const Owner &owner() const { return _owner; }
  void setCustomName(const std::string &name) { _customName = name; }
  const std::string &customName() const { return _customName; }
  void setMaterialsNeeded(const ItemSet &materials) { _materialsNeeded = materials; }
  bool isUnderConstruction() const { return !_materialsNeeded.isEmpty(); }
  const ItemSet &materialsNeeded() const { return _materialsNeeded; }
  void setBeingGathered(bool gathered) { _beingGathered = gathered; }
  bool isBeingGathered() const { return _beingGathered; }
  void setTransformTimer(std::uint32_t ms) { _transformTimer = ms; }
  std::uint32_t transformTimer() const { return _transformTimer; }
  std::int32_t gatherSoundTimer() const { return _gatherSoundTimer; }
  const std::vector<ItemSlot> &container() const { return _container; }
  // The server's messages write the slots; they bound the index first.
  std::vector<ItemSlot> &containerToWrite() { return _container; }
  bool isLootable() const { return _lootable; }
  void setLootable(bool lootable) { _lootable = lootable; }
  const std::vector<MerchantSlot> &merchantSlots() const { return _merchantSlots; }
  const StorageDisplay *storage() const { return _storage.get(); }
  // Stores one offer (an index past the list is ignored) and rebuilds its
  // row of an open window.
  void setMerchantSlot(std::size_t index, const MerchantSlot &slot);
  // After a slot of the container changed: the loot list, the window and
  // the tooltip follow.
  virtual void onContainerChanged();
  // Both cached tooltips go; they are built again when next shown.
  void dropTooltips();
  // Builds, rebuilds in place or deletes the object window, by the sections
  // that apply now (kept in ClientObjectWindow.cpp).
  virtual void refreshWindow(Client &client);
  Window *window() const { return _window; }
  TakeContainer *takeContainer() const { return _takeContainer; }
  TextBox *actionTextBox() const { return _actionTextBox; }
  // The window and its dialogs go (the player left the game).
  void closeWindows();
  // Kind-specific buttons over the sections (pets, vehicles); true when
  // some were added. `height` is the content height so far.
  virtual bool addWindowButtons(Window &, int &) { return false; }
  virtual std::string demolishAction() const { return "demolish"; }
  virtual std::string demolishCaption() const { return "Demolish"; }
  virtual std::string demolishTooltip() const { return "Demolish this object, removing it permanently"; }
  virtual bool canBeCeded() const { return true; }
  // Owned by the player, or by the player's city; never without owner.
  bool userOwnsOrCityOwns() const;

  // The owner's "Set" of a merchant row: the row's quantities and choices
  // go to the server, or the slot is cleared when a choice is missing.
  static void applyMerchantSlot(std::size_t slot, Client &client, const Serial &serial);
  static void tradeWithMerchant(Client &client, const Serial &serial, std::size_t slot);
  static void openRenameWindow(ClientObject *objectToRename);
  static void openCedeConfirmation(ClientObject *objectToCede);
  static void openGiveWindow(ClientObject *objectToGrant);
  static void openDemolishConfirmation(ClientObject *objectToDemolish);
  // Row elements of the merchant list and the owner's quantity boxes, one
  // per merchant slot; null while the window shows no merchant rows.
  const std::vector<Element *> &merchantRows() const { return _merchantRows; }
  const std::vector<TextBox *> &wareQuantityBoxes() const { return _wareQuantityBoxes; }
  const std::vector<TextBox *> &priceQuantityBoxes() const { return _priceQuantityBoxes; }
  const std::vector<ItemSlot> &materialSlot() const { return _materialSlot; }

  bool isOwnedByPlayer(const std::string &name) const;
  bool isOwnedByCity(const std::string &name) const;
  bool ownerEquals(const Owner &other) const;
  bool isOwnedByUser() const;
  bool isOwnedByUserCity() const;
  bool userHasAccess() const;
  // Alive, accessible, finished, and gatherable given the player's quests.
  bool canBeGatheredNow() const;

  const Texture &image() const override;
  const Texture &highlightImage() const override;
  char classTag() const override { return 'o'; }
  bool isFlat() const override;
  std::string nameSuffix() const override;
  bool emitsParticles() const override;
  bool hasShadow() const override { return !isUnderConstruction(); }
  void draw() const override;
  void update(double delta) override;
  void onLeftClick() override;
  void onRightClick() override;
  const Texture &cursor() const override;
  const Tooltip &tooltip() const override;
  bool showsName() const override;
  const std::string &name() const override;
  Color nameColor() const override;

  void sendTarget() const override;
  void sendSelect() const override;
  bool canBeAttacked() const override;
  Sprite *asSprite() override { return this; }
  const Sprite *asSprite() const override { return this; }
  Point<double> location() const override { return Sprite::location(); }
  Color healthBarColor() const override { return nameColor(); }
  void playAttackSound() const override { playTypeSound("attack"); }
  void playDefendSound() const override { playTypeSound("defend"); }
  void playDeathSound() const override { playTypeSound("death"); }

  // Extra lines of the object tooltip (a vehicle's speed); true when added.
  virtual bool addExtraTooltipLines(Tooltip &) const { return false; }
  // Alive and the type's collision rectangle blocks movement.
  virtual bool collides() const;

 protected:
  // Both bases hold the client; either will do.
  using Sprite::_client;

  bool customNameShown() const;
  // Plays one sound of the type's profile, when it has one.
  void playTypeSound(const std::string &sound) const;

 private:
  // A fill picture for a kind with a storage layout.
  void makeStorage();
  void buildTooltip() const;
  // The object window's sections (ClientObjectWindow.cpp); each starts at
  // the content height `h` and widens `w`.
  void addOwnerMerchantRows(Window &window, int &h, int &w);
  void addCustomerMerchantRows(Window &window, int &h, int &w);
  void addContainerSection(Window &window, int &h, int &w);
  void addActionSection(Window &window, int &h, int &w);
  void addConstructionSection(Window &window, int &h, int &w);
  void addTextSection(Window &window, int &h, int &w);
  void buildMerchantRow(std::size_t index);
  static void sendRequest(Client &client, MessageCode code, const std::string &args);
  void deleteWindow();
  void buildRepairTooltip() const;
  void addTamingLines(Tooltip &tip) const;
  // Gatherable, access, merchant and hint lines of a live, finished object.
  void addLiveLines(Tooltip &tip) const;

  Serial _serial;
  std::string _customName;
  Owner _owner;
  std::vector<ItemSlot> _container;
  std::vector<MerchantSlot> _merchantSlots;
  // The fill picture of a type with a storage layout; null for others.
  mutable std::unique_ptr<StorageDisplay> _storage;
  std::vector<Element *> _merchantRows;
  std::vector<TextBox *> _wareQuantityBoxes;
  std::vector<TextBox *> _priceQuantityBoxes;
  std::vector<ItemSlot> _materialSlot = std::vector<ItemSlot>(1);
  // The window and the dialogs live in the client's window list; the window,
  // the cede confirmation and the give window go with the object.
  Window *_window = nullptr;
  TakeContainer *_takeContainer = nullptr;
  TextBox *_actionTextBox = nullptr;
  InputWindow *_renameWindow = nullptr;
  ConfirmationWindow *_cedeConfirmation = nullptr;
  InputWindow *_giveWindow = nullptr;
  ConfirmationWindow *_demolishConfirmation = nullptr;
  bool _beingGathered = false;
  ItemSet _materialsNeeded;  // not empty: a construction site
  std::uint32_t _transformTimer = 0;
  // Signed: a long frame may overshoot it; it never goes below 0.
  std::int32_t _gatherSoundTimer = 0;
  bool _lootable = false;
  mutable std::unique_ptr<Tooltip> _objectTooltip;
  mutable std::unique_ptr<Tooltip> _repairTooltip;
};
