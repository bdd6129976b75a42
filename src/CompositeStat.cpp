/*
 * Defines the one shared map of composite stats, which starts empty.
 */
#include "CompositeStat.h"

std::map<std::string, CompositeStat> compositeStats;
