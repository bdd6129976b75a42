/*
 * Declares the protocol's messages in a single macro table, from which both the enum and the
 * look-up rows are generated, so number, name and signature cannot drift apart. A check goes from
 * a code to its row, from the row's signature text to a list of ArgSpec per form, and from there
 * to the split argument values. A new argument type needs an ArgType entry, a word in the parser's
 * map and a case in the value check; without the case, its values are refused.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

// Every message number of the protocol, both directions in one number space.
// Client-to-server names start with CL_, server-to-client names with SV_.
//
// Each row: name, number, argument signature in wire order. Signature words:
//   text int unsigned short double Serial ArmourClass BasisPoints Hundredths
//   Regen        one value of that type
//   [a b ...]    a list: a count (int), then that many groups a b ...
//   type...      zero or more values of the type up to the end of the frame
//   rest         the remaining argument bytes, separators included
//   none         no arguments
//   x | y        either form (e.g. a request that the chat parser may also
//                send with the typed words instead)
// An empty signature means no arguments.
#define MIRVON_MESSAGE_CODES(X)                                                          \
  X(SV_VERSION_MISMATCH, 0, "text")                                                      \
  X(CL_LOGIN, 1, "text text text")                                                       \
  X(CL_CREATE_ACCOUNT, 2, "text text text text")                                         \
  X(CL_FEEDBACK, 3, "text")                                                              \
  X(CL_PING, 4, "unsigned")                                                              \
  X(CL_INITIAL_DATA_RECEIVED, 5, "")                                                     \
  X(CL_REQUEST_TIME_PLAYED, 6, "text...")                                                \
  X(CL_SKIP_TUTORIAL, 7, "none | text...")                                               \
  X(CL_LOCATION, 8, "double double | text...")                                           \
  X(CL_CANCEL, 9, "none | text...")                                                      \
  X(CL_CRAFT, 10, "text int | text...")                                                  \
  X(CL_CONSTRUCT_ITEM, 11, "unsigned int int | text...")                                 \
  X(CL_CONSTRUCT_ITEM_FOR_CITY, 12, "unsigned int int")                                  \
  X(CL_CONSTRUCT, 13, "text int int | text...")                                          \
  X(CL_CONSTRUCT_FOR_CITY, 14, "text int int")                                           \
  X(CL_GATHER, 15, "Serial | text...")                                                   \
  X(CL_DECONSTRUCT, 16, "Serial | text...")                                              \
  X(CL_DEMOLISH, 17, "Serial")                                                           \
  X(CL_SET_OBJECT_NAME, 18, "Serial text")                                               \
  X(CL_CLEAR_OBJECT_NAME, 19, "Serial")                                                  \
  X(CL_TRADE, 20, "Serial unsigned | text...")                                           \
  X(CL_DROP, 21, "Serial unsigned | text...")                                            \
  X(CL_PICK_UP_DROPPED_ITEM, 22, "Serial")                                               \
  X(CL_SWAP, 23, "Serial unsigned Serial unsigned | text...")                            \
  X(CL_AUTO_CONSTRUCT, 24, "Serial")                                                     \
  X(CL_TAKE, 25, "Serial unsigned | text...")                                            \
  X(CL_SET_MERCHANT_SLOT, 26, "Serial unsigned text unsigned text unsigned | text...")   \
  X(CL_CLEAR_MERCHANT_SLOT, 27, "Serial unsigned | text...")                             \
  X(CL_MOUNT, 28, "Serial | text...")                                                    \
  X(CL_DISMOUNT, 29, "none | text...")                                                   \
  X(CL_CEDE, 30, "Serial | text...")                                                     \
  X(CL_GIVE_OBJECT, 31, "Serial text")                                                   \
  X(CL_LEAVE_CITY, 32, "none | text...")                                                 \
  X(CL_TARGET_NPC, 33, "Serial | text...")                                               \
  X(CL_TARGET_PLAYER, 34, "text | text...")                                              \
  X(CL_SELECT_NPC, 35, "Serial")                                                         \
  X(CL_SELECT_PLAYER, 36, "text")                                                        \
  X(CL_RECRUIT, 37, "text | text...")                                                    \
  X(CL_DECLARE_WAR_ON_USER, 38, "text | text...")                                        \
  X(CL_DECLARE_WAR_ON_CITY, 39, "text | text...")                                        \
  X(CL_DECLARE_CITY_WAR_ON_USER, 40, "text")                                             \
  X(CL_DECLARE_CITY_WAR_ON_CITY, 41, "text")                                             \
  X(CL_SUE_FOR_PEACE_YOU_USER, 42, "text")                                               \
  X(CL_SUE_FOR_PEACE_YOU_CITY, 43, "text")                                               \
  X(CL_SUE_FOR_PEACE_CITY_USER, 44, "text")                                              \
  X(CL_SUE_FOR_PEACE_CITY_CITY, 45, "text")                                              \
  X(CL_REVOKE_PEACE_OFFER_YOU_USER, 46, "text")                                          \
  X(CL_REVOKE_PEACE_OFFER_YOU_CITY, 47, "text")                                          \
  X(CL_REVOKE_PEACE_OFFER_CITY_USER, 48, "text")                                         \
  X(CL_REVOKE_PEACE_OFFER_CITY_CITY, 49, "text")                                         \
  X(CL_ACCEPT_PEACE_OFFER_YOU_USER, 50, "text")                                          \
  X(CL_ACCEPT_PEACE_OFFER_YOU_CITY, 51, "text")                                          \
  X(CL_ACCEPT_PEACE_OFFER_CITY_USER, 52, "text")                                         \
  X(CL_ACCEPT_PEACE_OFFER_CITY_CITY, 53, "text")                                         \
  X(CL_TARGET_CLEARED, 54, "")                                                           \
  X(CL_PERFORM_ACTION, 55, "Serial text")                                                \
  X(CL_LEARN_TALENT, 56, "text")                                                         \
  X(CL_UNLEARN_TALENTS, 57, "")                                                          \
  X(CL_CAST, 58, "text | text...")                                                       \
  X(CL_CAST_FROM_ITEM, 59, "unsigned")                                                   \
  X(CL_REPAIR_ITEM, 60, "Serial unsigned")                                               \
  X(CL_REPAIR_OBJECT, 61, "Serial")                                                      \
  X(CL_SCRAP_ITEM, 62, "Serial unsigned")                                                \
  X(CL_TAME_NPC, 63, "Serial | text...")                                                 \
  X(CL_FEED_PET, 64, "Serial")                                                           \
  X(CL_ORDER_PET_TO_STAY, 65, "Serial")                                                  \
  X(CL_ORDER_PET_TO_FOLLOW, 66, "Serial")                                                \
  X(CL_DISMISS_BUFF, 67, "text")                                                         \
  X(CL_ACCEPT_QUEST, 68, "text Serial")                                                  \
  X(CL_COMPLETE_QUEST, 69, "text Serial")                                                \
  X(CL_ABANDON_QUEST, 70, "text")                                                        \
  X(CL_INVITE_TO_GROUP, 71, "text | text...")                                            \
  X(CL_ACCEPT_GROUP_INVITATION, 72, "")                                                  \
  X(CL_LEAVE_GROUP, 73, "none | text...")                                                \
  X(CL_SET_HOTBAR_SLOT, 74, "int int text")                                              \
  X(CL_ROLL, 75, "text...")                                                              \
  X(CL_SAY, 76, "text")                                                                  \
  X(CL_WHISPER, 77, "text text | none")                                                  \
  X(SV_PING_REPLY, 78, "unsigned")                                                       \
  X(SV_MESSAGE, 79, "text")                                                              \
  X(SV_WELCOME, 80, "")                                                                  \
  X(SV_INITIAL_DATA_SENT, 81, "")                                                        \
  X(SV_TIME_PLAYED, 82, "int")                                                           \
  X(SV_USER_JOINED, 83, "text")                                                          \
  X(SV_ONLINE_USERS, 84, "[text]")                                                       \
  X(SV_USER_LEFT, 85, "text")                                                            \
  X(SV_SHOW_SKIP_TUTORIAL, 86, "")                                                       \
  X(SV_HIDE_SKIP_TUTORIAL, 87, "")                                                       \
  X(SV_EXPLORED_ROW, 88,                                                                 \
    "int unsigned unsigned unsigned unsigned unsigned"                                   \
    " unsigned unsigned unsigned unsigned unsigned")                                     \
  X(SV_CHUNK_EXPLORED, 89, "unsigned unsigned")                                          \
  X(SV_EXPLORATION_RESET, 90, "")                                                        \
  X(SV_USER_OUT_OF_RANGE, 91, "text")                                                    \
  X(SV_OBJECT_REMOVED, 92, "Serial")                                                     \
  X(SV_USER_LOCATION, 93, "text double double")                                          \
  X(SV_USER_LOCATION_INSTANT, 94, "text double double")                                  \
  X(SV_OBJECT_LOCATION, 95, "Serial double double")                                      \
  X(SV_OBJECT_LOCATION_INSTANT, 96, "Serial double double")                              \
  X(SV_YOUR_TERRAIN_LIST, 97, "text")                                                    \
  X(SV_YOUR_RESPAWN_POINT, 98, "double double")                                          \
  X(SV_NEW_RESPAWN_POINT, 99, "double double")                                           \
  X(SV_INVENTORY_SLOT, 100, "Serial unsigned text unsigned unsigned int text")           \
  X(SV_ITEM_RECEIVED, 101, "text text int")                                              \
  X(SV_OBJECT, 102, "Serial double double text")                                         \
  X(SV_OBJECT_NAME, 103, "Serial text")                                                  \
  X(SV_OBJECT_NAME_RESET, 104, "Serial")                                                 \
  X(SV_DROPPED_ITEM, 105, "Serial double double text unsigned unsigned text int")        \
  X(SV_OBJECT_OUT_OF_RANGE, 106, "Serial")                                               \
  X(SV_OBJECT_LEVEL, 107, "Serial short")                                                \
  X(SV_MERCHANT_SLOT, 108, "Serial unsigned text unsigned text unsigned")                \
  X(SV_OBJECT_HEALTH, 109, "Serial unsigned")                                            \
  X(SV_TRANSFORM_TIME, 111, "Serial unsigned")                                           \
  X(SV_ACTION_STARTED, 112, "unsigned")                                                  \
  X(SV_ACTION_FINISHED, 113, "")                                                         \
  X(SV_USER_CRAFTING, 114, "text text")                                                  \
  X(SV_USER_STOPPED_CRAFTING, 115, "text")                                               \
  X(SV_NOTHING_RECOVERED, 116, "")                                                       \
  X(SV_USER_CLASS, 117, "text text short")                                               \
  X(SV_USER_GEAR, 118, "text unsigned text unsigned")                                    \
  X(SV_KNOWN_RECIPES, 119, "[text]")                                                     \
  X(SV_NEW_RECIPES, 120, "[text]")                                                       \
  X(SV_KNOWN_CONSTRUCTIONS, 121, "[text]")                                               \
  X(SV_NEW_CONSTRUCTIONS, 122, "[text]")                                                 \
  X(SV_CITY_LOCATION, 123, "text double double")                                         \
  X(SV_JOINED_CITY, 124, "text")                                                         \
  X(SV_USER_CITY, 125, "text text")                                                      \
  X(SV_USER_LEFT_CITY, 126, "text")                                                      \
  X(SV_CITY_FOUNDED, 127, "text text")                                                   \
  X(SV_CITY_DESTROYED, 128, "text")                                                      \
  X(SV_USER_IS_KING, 129, "text")                                                        \
  X(SV_TARGET_OBJECT, 130, "Serial")                                                     \
  X(SV_TARGET_USER, 131, "text")                                                         \
  X(SV_NPC_ATTACKED_USER, 132, "Serial text")                                            \
  X(SV_NPC_ATTACKED_NPC, 133, "Serial Serial")                                           \
  X(SV_USER_ATTACKED_NPC, 134, "text Serial")                                            \
  X(SV_USER_ATTACKED_USER, 135, "text text")                                             \
  X(SV_SPELL_HIT, 136, "text double double double double")                               \
  X(SV_SPELL_MISS, 137, "text double double double double")                              \
  X(SV_RANGED_NPC_HIT, 138, "text double double double double")                          \
  X(SV_RANGED_NPC_MISS, 139, "text double double double double")                         \
  X(SV_RANGED_WEAPON_HIT, 140, "text double double double double")                       \
  X(SV_RANGED_WEAPON_MISS, 141, "text double double double double")                      \
  X(SV_USER_WAS_HIT, 142, "text")                                                        \
  X(SV_OBJECT_WAS_HIT, 143, "Serial")                                                    \
  X(SV_YOU_DIED, 144, "")                                                                \
  X(SV_MISS, 145, "double double")                                                       \
  X(SV_DODGE, 146, "double double")                                                      \
  X(SV_BLOCK, 147, "double double")                                                      \
  X(SV_CRIT, 148, "double double")                                                       \
  X(SV_NPC_GAINED_BUFF, 149, "Serial text")                                              \
  X(SV_USER_GAINED_BUFF, 150, "text text")                                               \
  X(SV_NPC_GAINED_DEBUFF, 151, "Serial text")                                            \
  X(SV_USER_GAINED_DEBUFF, 152, "text text")                                             \
  X(SV_NPC_LOST_BUFF, 153, "Serial text")                                                \
  X(SV_USER_LOST_BUFF, 154, "text text")                                                 \
  X(SV_NPC_LOST_DEBUFF, 155, "Serial text")                                              \
  X(SV_USER_LOST_DEBUFF, 156, "text text")                                               \
  X(SV_BUFF_DURATION, 157, "text unsigned")                                              \
  X(SV_DEBUFF_DURATION, 158, "text unsigned")                                            \
  X(SV_CLEAR_TARGET, 159, "")                                                            \
  X(SV_KNOWN_SPELLS, 160, "[text]")                                                      \
  X(SV_SPELL_LEARNED, 161, "text")                                                       \
  X(SV_SPELL_FORGOTTEN, 162, "text")                                                     \
  X(SV_TALENT_LEVEL, 163, "text int")                                                    \
  X(SV_TALENT_POINT_LOST, 164, "text")                                                   \
  X(SV_POINTS_IN_TREE, 165, "text int")                                                  \
  X(SV_TALENTS_RESET, 166, "")                                                           \
  X(SV_SPELL_COOLDOWN, 167, "text int")                                                  \
  X(SV_OBJECT_OWNER, 168, "Serial text text")                                            \
  X(SV_GATHERING_STARTED, 169, "Serial")                                                 \
  X(SV_GATHERING_STOPPED, 170, "Serial")                                                 \
  X(SV_EVADE, 171, "Serial")                                                             \
  X(SV_USER_MOUNTED, 172, "Serial text")                                                 \
  X(SV_USER_DISMOUNTED, 173, "Serial text")                                              \
  X(SV_CONSTRUCTION_MATERIALS, 174, "Serial [text unsigned]")                            \
  X(SV_YOUR_STATS, 175,                                                                  \
    "ArmourClass unsigned unsigned Regen Regen"                                          \
    " BasisPoints BasisPoints BasisPoints BasisPoints BasisPoints Hundredths"             \
    " BasisPoints BasisPoints BasisPoints"                                               \
    " ArmourClass ArmourClass ArmourClass ArmourClass"                                   \
    " unsigned int double int...")                                                       \
  X(SV_YOUR_XP, 176, "unsigned unsigned")                                                \
  X(SV_YOUR_XP_BONUS, 177, "unsigned")                                                   \
  X(SV_XP_GAINED, 178, "unsigned unsigned")                                              \
  X(SV_LEVEL_UP, 179, "text")                                                            \
  X(SV_USER_HEALTH, 180, "text unsigned")                                                \
  X(SV_USER_DAMAGED, 181, "text unsigned")                                               \
  X(SV_USER_HEALED, 182, "text unsigned")                                                \
  X(SV_OBJECT_DAMAGED, 183, "Serial unsigned")                                           \
  X(SV_OBJECT_HEALED, 184, "Serial unsigned")                                            \
  X(SV_USER_ENERGY, 185, "text unsigned")                                                \
  X(SV_USER_MAX_HEALTH, 186, "text unsigned")                                            \
  X(SV_USER_MAX_ENERGY, 187, "text unsigned")                                            \
  X(SV_AT_WAR_YOU_USER, 188, "text")                                                     \
  X(SV_AT_WAR_YOU_CITY, 189, "text")                                                     \
  X(SV_AT_WAR_CITY_USER, 190, "text")                                                    \
  X(SV_AT_WAR_CITY_CITY, 191, "text")                                                    \
  X(SV_PEACE_OFFERED_YOU_USER, 192, "text")                                              \
  X(SV_PEACE_OFFERED_YOU_CITY, 193, "text")                                              \
  X(SV_PEACE_OFFERED_CITY_USER, 194, "text")                                             \
  X(SV_PEACE_OFFERED_CITY_CITY, 195, "text")                                             \
  X(SV_PEACE_OFFER_RECEIVED_YOU_USER, 196, "text")                                       \
  X(SV_PEACE_OFFER_RECEIVED_YOU_CITY, 197, "text")                                       \
  X(SV_PEACE_OFFER_RECEIVED_CITY_USER, 198, "text")                                      \
  X(SV_PEACE_OFFER_RECEIVED_CITY_CITY, 199, "text")                                      \
  X(SV_PEACE_OFFER_REVOKED_YOU_USER, 200, "text")                                        \
  X(SV_PEACE_OFFER_REVOKED_YOU_CITY, 201, "text")                                        \
  X(SV_PEACE_OFFER_REVOKED_CITY_USER, 202, "text")                                       \
  X(SV_PEACE_OFFER_REVOKED_CITY_CITY, 203, "text")                                       \
  X(SV_PEACE_OFFER_WITHDRAWN_YOU_USER, 204, "text")                                      \
  X(SV_PEACE_OFFER_WITHDRAWN_YOU_CITY, 205, "text")                                      \
  X(SV_PEACE_OFFER_WITHDRAWN_CITY_USER, 206, "text")                                     \
  X(SV_PEACE_OFFER_WITHDRAWN_CITY_CITY, 207, "text")                                     \
  X(SV_AT_PEACE_YOU_USER, 208, "text")                                                   \
  X(SV_AT_PEACE_YOU_CITY, 209, "text")                                                   \
  X(SV_AT_PEACE_CITY_USER, 210, "text")                                                  \
  X(SV_AT_PEACE_CITY_CITY, 211, "text")                                                  \
  X(SV_QUEST_CAN_START, 212, "text")                                                     \
  X(SV_QUEST_IN_PROGRESS, 213, "text")                                                   \
  X(SV_QUEST_CAN_COMPLETE, 214, "text")                                                  \
  X(SV_QUEST_COMPLETED, 215, "text")                                                     \
  X(SV_QUEST_FAILED, 216, "text")                                                        \
  X(SV_TAME_FAILED, 217, "")                                                             \
  X(SV_PET_FOLLOWING, 218, "Serial")                                                     \
  X(SV_PET_STAYING, 219, "Serial")                                                       \
  X(SV_QUEST_TIME_LEFT, 220, "text unsigned")                                            \
  X(SV_QUEST_SOUND, 221, "")                                                             \
  X(SV_QUEST_PROGRESS, 222, "text unsigned int")                                         \
  X(SV_GROUP_INVITATION, 223, "text")                                                    \
  X(SV_GROUP_MEMBERS, 224, "[text]")                                                     \
  X(SV_HOTBAR, 225, "[int text]")                                                        \
  X(SV_ROLLED, 226, "text int")                                                          \
  X(SV_TOSS_HEADS, 227, "text")                                                          \
  X(SV_TOSS_TAILS, 228, "text")                                                          \
  X(SV_TOSS_ODDS, 229, "text")                                                           \
  X(SV_SAY, 230, "text text")                                                            \
  X(SV_WHISPER, 231, "text text")                                                        \
  X(SV_USER_ALREADY_CONNECTED, 232, "")                                                  \
  X(SV_INVALID_USERNAME, 233, "")                                                        \
  X(SV_SERVER_FULL, 234, "")                                                             \
  X(SV_NO_SUCH_ACCOUNT, 235, "")                                                         \
  X(SV_NAME_TAKEN, 236, "")                                                              \
  X(SV_WRONG_PASSWORD, 237, "")                                                          \
  X(SV_NOT_A_MERCHANT, 238, "")                                                          \
  X(SV_INVALID_MERCHANT_SLOT, 239, "")                                                   \
  X(SV_NOT_ENOUGH_STOCK, 240, "")                                                        \
  X(SV_CANT_AFFORD, 241, "")                                                             \
  X(SV_STOCK_SOULBOUND, 242, "")                                                         \
  X(SV_PRICE_SOULBOUND, 243, "")                                                         \
  X(SV_STOCK_BROKEN, 244, "")                                                            \
  X(SV_PRICE_BROKEN, 245, "")                                                            \
  X(SV_MERCHANT_INVENTORY_FULL, 246, "")                                                 \
  X(SV_INVALID_TALENT, 247, "")                                                          \
  X(SV_TALENT_ITEMS_MISSING, 248, "")                                                    \
  X(SV_TALENT_REQUIREMENTS_UNMET, 249, "")                                               \
  X(SV_SPELL_ALREADY_KNOWN, 250, "")                                                     \
  X(SV_NO_TALENT_POINTS, 251, "")                                                        \
  X(SV_SPELL_NOT_KNOWN, 252, "")                                                         \
  X(SV_INVALID_SPELL_TARGET, 253, "")                                                    \
  X(SV_NOT_ENOUGH_ENERGY, 254, "")                                                       \
  X(SV_NOT_A_VEHICLE, 256, "")                                                           \
  X(SV_VEHICLE_OCCUPIED, 257, "")                                                        \
  X(SV_NOT_IN_VEHICLE, 258, "")                                                          \
  X(SV_NO_DISMOUNT_LOCATION, 259, "")                                                    \
  X(SV_MATERIALS_MISSING, 260, "")                                                       \
  X(SV_INVALID_ITEM, 261, "")                                                            \
  X(SV_ITEM_NOT_CRAFTABLE, 262, "")                                                      \
  X(SV_RECIPE_NOT_KNOWN, 263, "")                                                        \
  X(SV_INVALID_OBJECT_TYPE, 264, "")                                                     \
  X(SV_CONSTRUCTION_NOT_KNOWN, 265, "")                                                  \
  X(SV_MATERIAL_NOT_NEEDED, 266, "")                                                     \
  X(SV_UNDER_CONSTRUCTION, 267, "")                                                      \
  X(SV_ITEM_NOT_CONSTRUCTIBLE, 269, "")                                                  \
  X(SV_ONLY_ONE, 270, "")                                                                \
  X(SV_UNIQUE_OBJECT_OWNED, 271, "text")                                                 \
  X(SV_NOT_IN_CITY, 272, "")                                                             \
  X(SV_KING_CANT_LEAVE, 273, "")                                                         \
  X(SV_USER_ALREADY_IN_CITY, 274, "")                                                    \
  X(SV_YOU_ARE_IN_CITY, 275, "")                                                         \
  X(SV_NOT_KING, 276, "")                                                                \
  X(SV_NOT_A_CITIZEN, 277, "")                                                           \
  X(SV_NO_SUCH_OBJECT, 278, "")                                                          \
  X(SV_OBJECT_IS_DAMAGED, 280, "")                                                       \
  X(SV_CANT_CEDE, 281, "")                                                               \
  X(SV_NO_ACTION, 282, "")                                                               \
  X(SV_INVENTORY_FULL, 283, "")                                                          \
  X(SV_SLOT_EMPTY, 284, "")                                                              \
  X(SV_INVALID_SLOT, 285, "")                                                            \
  X(SV_OBJECT_NOT_EMPTY, 286, "")                                                        \
  X(SV_NPC_CANT_HOLD_ITEMS, 287, "")                                                     \
  X(SV_TAKE_FROM_SELF, 288, "")                                                          \
  X(SV_NO_INVENTORY, 289, "")                                                            \
  X(SV_NEED_AMMO, 290, "text")                                                           \
  X(SV_NO_ROOM_TO_DROP, 291, "")                                                         \
  X(SV_CONTAINER_HAS_SOULBOUND, 293, "")                                                 \
  X(SV_CONTAINER_CANT_HOLD, 294, "")                                                     \
  X(SV_NOT_AT_WAR, 295, "")                                                              \
  X(SV_ALREADY_AT_WAR, 296, "")                                                          \
  X(SV_PET_ALREADY_FOLLOWING, 297, "")                                                   \
  X(SV_PET_ALREADY_STAYING, 298, "")                                                     \
  X(SV_TOO_MANY_PETS, 299, "")                                                           \
  X(SV_PET_AT_FULL_HEALTH, 300, "")                                                      \
  X(SV_TOO_FAR, 301, "")                                                                 \
  X(SV_NO_PERMISSION, 302, "")                                                           \
  X(SV_NO_SUCH_USER, 303, "")                                                            \
  X(SV_TOOLS_MISSING, 304, "")                                                           \
  X(SV_ACTION_INTERRUPTED, 305, "")                                                      \
  X(SV_NEED_TOOL, 306, "text")                                                           \
  X(SV_ITEM_MISSING, 307, "")                                                            \
  X(SV_UNSUITABLE_LOCATION, 308, "")                                                     \
  X(SV_TARGET_DEAD, 309, "")                                                             \
  X(SV_WRONG_GEAR_SLOT, 310, "")                                                         \
  X(SV_STUNNED, 311, "")                                                                 \
  X(SV_KILLED_BY_TERRAIN, 312, "")                                                       \
  X(SV_ITEM_BROKEN, 313, "")                                                             \
  X(SV_CANT_REPAIR, 314, "")                                                             \
  X(SV_PLAYER_NOT_FOUND, 316, "")                                                        \
  X(SV_ALREADY_IN_GROUP, 317, "")                                                        \
  X(CL_DEBUG_GIVE, 318, "text...")                                                       \
  X(CL_DEBUG_GIVE_OBJECT, 319, "text...")                                                \
  X(CL_DEBUG_SPAWN, 320, "text...")                                                      \
  X(CL_DEBUG_UNLOCK, 321, "text...")                                                     \
  X(CL_DEBUG_LEVEL, 322, "text...")                                                      \
  X(CL_DEBUG_TELEPORT, 323, "double double")                                             \
  X(CL_DEBUG_SPELLS, 324, "text...")                                                     \
  X(CL_DEBUG_DIE, 325, "text...")                                                        \
  X(CL_DEBUG_SIMULATE_YIELDS, 326, "text...")                                            \
  X(SV_ECHO, 327, "int rest")

// Generated from the table, so a new message needs only a new row here. The enum is unscoped, so a
// code passes directly where an int is wanted, as in Message's constructor. With int as the fixed
// underlying type, a number off the wire can be cast to it even when no row has that number. The
// numbers have gaps, such as 110 and 255, so test a received code with messageCodeInfo() instead
// of comparing it with the highest one.
enum MessageCode : int {
// Turns a row into an enumerator and drops the signature: X(CL_PING, 4, "unsigned") becomes
// CL_PING = 4. A signature split over several lines is still one macro argument, because adjacent
// string literals have no comma between them. Keep the space at the start of each continued
// literal; without it the last word of one piece and the first of the next would join into an
// unknown word.
#define MIRVON_MESSAGE_CODE_ENUM(name, number, signature) name = number,
  // The compiler accepts two rows with the same number, but messageCodeInfo() would then find only
  // the one that stands first in the table, so give each row a number of its own. The same name
  // twice does not compile. Both ends of a connection must agree on the numbers, since a frame
  // carries the number and not the name.
  MIRVON_MESSAGE_CODES(MIRVON_MESSAGE_CODE_ENUM)
#undef MIRVON_MESSAGE_CODE_ENUM
};

// One row of the table, in ascending code order.
struct MessageCodeInfo {
  // The key by which messageCodeTable() sorts and messageCodeInfo() searches. It is not the row's
  // index: the gaps in the numbering put later rows at positions below their code, so the row of
  // code 111 stands at index 110.
  MessageCode code;
  // The enumerator's own spelling, made by the preprocessor, so renaming a row changes this text
  // as well. isClientCode() and isServerCode() read the direction from its first three characters,
  // which makes the CL_ or SV_ prefix part of the behaviour. It points to a string literal, so it
  // is not null and needs no freeing.
  const char *name;
  // Kept as text and parsed whenever messageSignatures() is called. The compiler does not check
  // the notation: a misspelt word shows only at run time, when the code has no forms and its
  // frames fit only without arguments. Test a new signature with parseSignature().
  const char *signature;  // the notation described above
};

// The type of one argument value as it travels.
enum class ArgType {
  // Accepts any value, the empty one included, so it checks presence and not content. For "Serial
  // text", the argument text "12" followed by 0x1F splits into "12" and an empty text and fits;
  // "12" alone lacks the second value and fails. A value cannot hold 0x1F, since the split happens
  // there first.
  TEXT,
  // A whole decimal number in the range of int, with an optional minus sign. A plus sign, spaces
  // or a decimal point make it fail: "-5" fits, "+5" and "5.0" do not. The count in front of a
  // list is checked as this type too, and must also not be negative.
  INT,
  // A whole decimal number from 0 to the largest unsigned int, 4294967295 where that has 32 bits.
  // No minus sign is accepted, not even in "-0". A receiver that reads such a value into a signed
  // int would lose the upper half of the range.
  UNSIGNED,
  // A whole number from -32768 to 32767. The value is checked as a wider integer first, so 40000
  // is refused and does not wrap round to a negative number.
  SHORT,
  // A number that strtod reads to the last byte and that starts with a digit, a minus sign or a
  // dot. Exponents are allowed because toString() writes them for large and small values: one
  // million travels as "1e+06". No range is checked, and with six significant digits 1234567.0
  // arrives as 1.23457e+06.
  DOUBLE,
  // Checked exactly like UNSIGNED. A fit says only that the text is a number in range, not that an
  // object with this serial exists; that needs a look-up by the receiver. The separate type lets
  // the table and argTypeName() tell a serial from an amount.
  SERIAL,
  // Travels as a bare integer in the range of short, since toString() writes the class as its
  // number. It is distinct from SHORT in the table and in argTypeName(), but the check is the
  // same.
  ARMOUR_CLASS,
  // Travels as a whole number in the range of short, and the check does no scaling. Text with a
  // percent sign or a decimal point fails, so a sender has to write the raw integer.
  BASIS_POINTS,
  // Also a plain integer on the wire: "150" fits and "1.50" does not. Whoever reads the value has
  // to apply the scale, as the check only looks at the digits and the range of short.
  HUNDREDTHS,
  // A signed whole number in the range of short, so negative values such as "-3" fit as well as
  // positive ones. Like the types above, it does not admit fractions.
  REGEN,
  // Must be the last word of a form; the parser refuses it inside a list, before another word or
  // with "..." after it. It also matches when nothing is left, so "int rest" accepts a frame that
  // holds only the int. Matching stops here, so a receiver that wants the original bytes must take
  // them from the unsplit argument text.
  REST,  // everything left in the frame, separators included
};

// One element of a parsed signature.
struct ArgSpec {
  enum Kind {
    // Uses up exactly one value and fails when none is left. The exception is a type of REST,
    // which is stored with this kind too but accepts any number of remaining values, so code that
    // walks a signature must test for REST before it reads a value.
    SINGLE,  // one value, types[0]
    // The count says how many groups follow, not how many values. For "Serial [text unsigned]",
    // the values 9, 2, wood, 5, stone, 1 are a serial, the count 2 and two groups of two. An empty
    // list still sends its count: "[text]" fits the single value "0" but not a frame without
    // arguments. More elements may follow a list, because the count shows where it ends.
    LIST,    // an int count n, then n groups of `types`
    // Has no count, so nothing may follow it in the form. "text..." fits every list of values,
    // even an empty one, because each value fits TEXT. For a code with the forms "double double |
    // text...", a match is therefore no proof that two numbers arrived; the receiver still has to
    // parse the values.
    TAIL,    // zero or more values of types[0] up to the end
  };
  // The parser changes this only on an opening bracket or on "..." after a word, so a plain word
  // keeps the default.
  Kind kind = SINGLE;
  // Holds at least one type after a successful parse: exactly one for SINGLE and TAIL, and one per
  // member of the group, in wire order, for LIST. Matching reads types[0] without a test, so an
  // ArgSpec built by hand must keep to this.
  std::vector<ArgType> types;
};
using ArgSignature = std::vector<ArgSpec>;

// The whole table, ascending by code; the highest code in use.
const std::vector<MessageCodeInfo> &messageCodeTable();
// Names the last row by hand, so a row with a higher number means changing this line too; the
// compiler will not notice. It is a highest value and not a count: an array indexed by code needs
// one element more, 328 for the present 327, and the elements at the gaps stay unused.
constexpr int HIGHEST_MESSAGE_CODE = SV_ECHO;

// Look-ups; unknown codes give nullptr / an empty optional.
const MessageCodeInfo *messageCodeInfo(int code);
// Test the result before streaming it or building a string from it, since an unknown code gives a
// null pointer. A returned name is a literal that stays valid for the whole run.
const char *messageCodeName(int code);
// Needs the full name in its exact case: "CL_PING" gives 4, while "PING" and "cl_ping" give
// nothing. Test the optional itself and not the code in it, because 0 is a real code,
// SV_VERSION_MISMATCH.
std::optional<MessageCode> messageCodeFromName(const std::string &name);
// The numbers do not split into one client and one server range: client codes run from 1 to 77 and
// again from 318 to 326, with server codes between and around them. Use this test and not a
// comparison of numbers.
bool isClientCode(int code);
// Not the opposite of isClientCode(): both are false for a number without a row, such as 110. Code
// that sorts incoming messages needs to handle that third case.
bool isServerCode(int code);

// The signature of a code, one entry per alternative form (a code without
// arguments has one empty alternative). Empty for an unknown code.
std::vector<ArgSignature> messageSignatures(int code);

// Parses the notation; false (and `out` unspecified) on a malformed text.
bool parseSignature(const std::string &text, std::vector<ArgSignature> &out);

// Whether argument values (already split at 0x1F) fit the signature; each
// number must be the whole value.
bool argumentsMatch(const ArgSignature &signature, const std::vector<std::string> &values);

// Whether a frame's argument text (what follows the first 0x1F; empty when
// there is none) fits any form of the code. Unknown codes fit only without
// arguments.
bool frameArgumentsMatch(int code, const std::string &args);

// The argument text split at 0x1F; an empty text gives no values.
std::vector<std::string> splitArguments(const std::string &args);

// Gives the word used in the signature notation and not the enumerator's name: BASIS_POINTS gives
// "BasisPoints". The result can therefore be put back into a signature text. It is not null; a
// value outside the enum gives "?", which parseSignature() would refuse.
const char *argTypeName(ArgType type);
