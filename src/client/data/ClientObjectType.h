#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HasTags.h"
#include "ItemSet.h"
#include "Rect.h"
#include "client/data/ClientCombatantType.h"
#include "client/data/ObjectAction.h"
#include "client/data/RepairInfo.h"
#include "client/data/SpriteType.h"
#include "client/data/StorageImage.h"
#include "client/media/HasSounds.h"
#include "client/media/ImageWithHighlight.h"
#include "client/media/TooltipHolder.h"

class CQuest;
class Item;
class GameData;
class ParticleProfile;

// Everything the client knows about a kind of world object. Vehicles, NPCs
// and dropped items are kinds of it.
class ClientObjectType : public SpriteType,
                         public ClientCombatantType,
                         public HasTags,
                         public HasSounds {
 public:
  // How a container shows its contents to passers-by.
  struct StorageLayout {
    struct Entry {
      std::string image;
      int32_t x = 0;
      int32_t y = 0;
    };
    uint32_t quantityShownToEnemies = 0;
    std::list<Entry> entries;

    // Loaded on first use, then shared by every object of the type.
    const StorageImage &image(const std::string &name) const;

   private:
    mutable std::map<std::string, std::unique_ptr<StorageImage>> _images;
  };

  explicit ClientObjectType(const std::string &id);
  ~ClientObjectType() override;

  char classTag() const override { return 'o'; }
  // Lines of the type's own kind for the tooltip.
  virtual void addTooltipLines(std::vector<std::string> &lines) const;

  const std::string &id() const { return _id; }
  const std::string &name() const { return _name; }

  void setYield(const std::string &itemId, double gatherMean) { _yields[itemId] = gatherMean; }
  void setGatherReq(const std::string &tag) { _gatherReq = tag; }
  void setRepairCost(const std::string &itemId) { _repairInfo.cost = itemId; }
  void setRepairTool(const std::string &tag) { _repairInfo.tool = tag; }
  void setExclusiveToQuest(const std::string &quest) { _exclusiveToQuest = quest; }
  void addTransformImage(const std::string &imageName);
  // The first material also loads the construction-site picture.
  void addMaterial(const Item *item, uint32_t quantity);

  // The picture of a transforming object with `msLeft` to go.
  const ImageWithHighlight &transformImage(uint32_t msLeft) const;
  // Gatherable at all, and not held back by a quest.
  bool canBeGathered(const GameData &data) const;

  // Built on first use, never again.
  const Tooltip &tooltip(const GameData &data) const;
  // Built again when next shown (what the player knows changed).
  void forgetTooltip() const { _tooltipBuilt = false; }

  std::string _id;
  std::string _name;
  std::string _imageFile;
  bool _canGather = false;
  std::string _gatherReq;
  std::map<std::string, double> _yields;  // item id -> mean quantity
  std::string _constructionReq;
  bool _canDeconstruct = false;
  std::string _constructionText;
  uint32_t _containerSlots = 0;
  uint32_t _merchantSlots = 0;
  Rect<double> _collisionRect;
  bool _collides = false;
  const ParticleProfile *_gatherParticles = nullptr;
  ItemSet _materials;
  mutable TooltipHolder _tooltip;
  ImageWithHighlight _constructionImage;
  bool _drawParticlesWhenUnderConstruction = false;
  int16_t _level = 1;
  std::string _windowText;
  ImageWithHighlight _corpseImage;
  bool _isPlayerUnique = false;
  std::string _allowedTerrain;  // terrain-list id
  RepairInfo _repairInfo;
  std::list<ImageWithHighlight> _transformImages;
  uint32_t _transformTime = 0;  // ms; 0 = none
  std::unique_ptr<ObjectAction> _action;
  std::set<const CQuest *> _startsQuests;
  std::set<const CQuest *> _endsQuests;
  std::string _exclusiveToQuest;
  bool _allowsCustomName = false;
  std::string _restrictedToItem;
  StorageLayout _storageLayout;

 private:
  mutable bool _tooltipBuilt = false;
};

// The order of the game data's object types: by id, byte-wise.
struct CompareObjectTypesById {
  using is_transparent = void;
  bool operator()(const ClientObjectType *a, const ClientObjectType *b) const {
    return a->_id < b->_id;
  }
  bool operator()(const ClientObjectType *a, const std::string &b) const { return a->_id < b; }
  bool operator()(const std::string &a, const ClientObjectType *b) const { return a < b->_id; }
};
bool compareObjectTypesById(const ClientObjectType *a, const ClientObjectType *b);
