/*
 * Chooses the pictures an object type shows while it is built or transforms, decides whether it
 * can be gathered, and describes it in a tooltip. The tooltip is built on first request and then
 * reused, with a virtual hook through which derived types add their lines. Gathering and unlock
 * lines therefore reflect the game data at that first request.
 */
#include "client/data/ClientObjectType.h"

#include "client/core/Client.h"

#include "Color.h"
#include "Process.h"
#include "TerrainList.h"
#include "client/data/ClientItem.h"
#include "client/data/GameData.h"

ClientObjectType::ClientObjectType(const std::string &id) : SpriteType(Rect<int>(), ""), _id(id) {}

ClientObjectType::~ClientObjectType() = default;

void ClientObjectType::addTooltipLines(std::vector<std::string> &) const {}

void ClientObjectType::addMaterial(const Item *item, uint32_t quantity) {
  // The construction picture is loaded along with the first material only, and its name comes from
  // _imageFile, which must be set before.
  if (_materials.isEmpty())
    _constructionImage = ImageWithHighlight("Images/Objects/" + _imageFile + "-construction");
  _materials.add(item, quantity);
}

void ClientObjectType::addTransformImage(const std::string &imageName) {
  _transformImages.emplace_back("Images/Objects/" + imageName);
}

// Splits the time evenly between the base picture and the n transform pictures. With three
// pictures and 1000 ms, 1000 left gives index -1, the base; 750 gives 0, 500 gives 1 and 250 gives
// 2. At 0 left the index would be 3 and is held at 2.
const ImageWithHighlight &ClientObjectType::transformImage(uint32_t msLeft) const {
  if (_transformImages.empty() || _transformTime == 0 || msLeft > _transformTime) return _image;
  const long n = static_cast<long>(_transformImages.size());
  const double done = 1.0 - static_cast<double>(msLeft) / _transformTime;
  long index = static_cast<long>(done * (n + 1)) - 1;
  if (index < 0) return _image;
  if (index > n - 1) index = n - 1;
  auto it = _transformImages.begin();
  std::advance(it, index);
  return *it;
}

bool ClientObjectType::canBeGathered(const GameData &data) const {
  if (!_canGather) return false;
  if (_exclusiveToQuest.empty()) return true;
  // A quest that is unknown, not started or ready to complete blocks gathering.
  const auto quest = data.quests.find(_exclusiveToQuest);
  return quest != data.quests.end() && quest->second._state == CQuest::IN_PROGRESS;
}

const StorageImage &ClientObjectType::StorageLayout::image(const std::string &name) const {
  // The lookup makes a null entry for a new name, filled once below; later calls share that image.
  std::unique_ptr<StorageImage> &entry = _images[name];
  if (!entry) entry = std::make_unique<StorageImage>(name);
  return *entry;
}

const Tooltip &ClientObjectType::tooltip(const GameData &data) const {
  if (_tooltipBuilt) return _tooltip.get();
  _tooltipBuilt = true;

  Tooltip tip;
  tip.setColor(Color::TOOLTIP_TITLE);
  tip.addLine(_name);

  std::vector<std::string> lines;
  if (isDebug()) lines.push_back("ID: " + _id);
  if (canBeGathered(data)) {
    std::string line = "Gatherable";
    if (!_gatherReq.empty()) line += " (requires " + data.tagName(_gatherReq) + ")";
    lines.push_back(line);
  }
  if (_canDeconstruct) lines.push_back("Can pick up as item");
  if (_containerSlots > 0)
    lines.push_back("Container: " + std::to_string(_containerSlots) + " slots");
  if (_merchantSlots > 0)
    lines.push_back("Merchant: " + std::to_string(_merchantSlots) + " slots");
  if (!_allowedTerrain.empty()) lines.push_back(terrainListDescription(_allowedTerrain));
  addTooltipLines(lines);
  if (!lines.empty()) {
    tip.addGap();
    for (const std::string &line : lines) tip.addLine(line);
  }

  tip.addTags(tags(), data, Client::_toolIcons);

  if (!_materials.isEmpty()) {
    tip.addGap();
    tip.setColor(Color::TOOLTIP_TEXT);
    tip.addLine("Construction materials:");
    for (const auto &material : _materials) {
      // The cast is unchecked, so only ClientItems may be added as materials.
      const auto *item = static_cast<const ClientItem *>(material.first);
      tip.addLine(std::to_string(material.second) + "x " + item->name());
    }
  }

  if (!_constructionReq.empty()) {
    tip.addGap();
    tip.addLine("Requires tool: " + data.tagName(_constructionReq));
  }

  const Unlocks::EffectInfo unlock =
      data.unlocks.getEffectInfo({Unlocks::CONSTRUCTION, _id});
  if (unlock.has) {
    tip.addGap();
    tip.setColor(unlock.color);
    tip.addLine(unlock.text);
  }

  _tooltip.set(tip);
  return _tooltip.get();
}

// Orders by id instead of by address; both pointers must be non-null.
bool compareObjectTypesById(const ClientObjectType *a, const ClientObjectType *b) {
  return a->_id < b->_id;
}
