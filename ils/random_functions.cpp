/*
 * Defines the shared generator, whose starting state ignores m_seed until reseed().
 */
#include "ils/random_functions.h"

std::mt19937 random_functions::m_mt(5489u);
int random_functions::m_seed = 0;
