export * from './question';
export * from './compound';
export * from './display';
export * from './listFields';
export * from './pointsSum';
export * from './order';
export * from './shape';
export * from './review';
