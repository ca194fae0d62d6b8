// Names of the analytics events; the ones that carry a number build it into the name.
#pragma once

#include <string>

#include "engine/core/Singleton.h"

namespace game {

class RemoteAnalyticsData {
public:
    static RemoteAnalyticsData& Instance();
    friend class engine::Singleton<RemoteAnalyticsData>;

    std::string SplneniePolickaCustomString(int cisloPola) const;
    const std::string SplneniePolickaBezParametraString = "field_completed_no_params";
    std::string SplnenieProjektuCustomString(int cisloProjektu) const;
    const std::string SplnenieProjektuBezParametraString = "project_completed_no_params";
    std::string ZadanieVekuHracaCustomString(int vek) const;
    const std::string ZadaniePohlaviaFString = "female_gender";
    const std::string ZadaniePohlaviaMString = "male_gender";
    const std::string UpgradnutieSkladuString = "warehouse_upgraded";

private:
    RemoteAnalyticsData() = default;
};

}  // namespace game
