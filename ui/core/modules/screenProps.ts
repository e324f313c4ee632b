import type { Member } from '../api/member';
import type { ModuleDescriptor } from './catalogue';

/** What the page root hands every screen; each screen takes the parts its module uses. */
export interface ScreenProps {
  module: ModuleDescriptor;
  member: Member | null;
  open: (id: string) => void;
  offered: readonly ModuleDescriptor[];
}
