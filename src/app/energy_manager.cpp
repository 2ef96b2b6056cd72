/*
 * Records whether the watching is on; repeated calls change nothing further.
 */
#include "app/energy_manager.h"

void EnergyManager::start()
{
    m_isRunning = true;
}

void EnergyManager::stop()
{
    m_isRunning = false;
}
