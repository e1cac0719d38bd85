#pragma once

#include <string>

class ShopItem;

/// What the item does beyond its figures, with colour markup; empty when there is nothing to say.
std::string DescribeItem(const ShopItem& item);
